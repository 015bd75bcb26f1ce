/** The product's web site, opened from the top bar's brand link. */
export const PRODUCT_SITE = 'https://quillmore.app';
