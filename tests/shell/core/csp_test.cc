/*
 * Checks three helpers the shell uses to serve its page: the content security policy builder, the
 * content type chosen from a request path, and the brotli decoder, which must refuse input that is
 * not one complete stream.
 */
#include "shell/core/csp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "shell/core/brotli_codec.h"
#include "shell/core/content_type.h"

namespace shell {
namespace {

TEST(ContentSecurityPolicy, AddsTheHashesToScriptSrcOnlyAndKeepsTheOrder) {
  const std::array<std::string_view, 3> directives{"default-src 'self'", "script-src 'self'",
                                                   "script-src-attr 'none'"};
  const std::vector<std::string> hashes{"sha256-AAA=", "sha256-BBB="};
  // Each hash is quoted and added only to the directive named exactly script-src, so
  // script-src-attr stays as it was. Directives join with "; " in the order given.
  EXPECT_EQ(build_csp(directives, hashes),
            "default-src 'self'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; "
            "script-src-attr 'none'");
  // With no hashes the directives come back joined and otherwise unchanged.
  EXPECT_EQ(build_csp(directives, {}),
            "default-src 'self'; script-src 'self'; script-src-attr 'none'");
}

TEST(ContentType, ModulesAreServedAsJavaScript) {
  EXPECT_EQ(content_type_for("/assets/index-BnjM-NU0.js"), "text/javascript");
  EXPECT_EQ(content_type_for("/index.html"), "text/html");
  // The uppercase extension still maps to text/css, so the match ignores case.
  EXPECT_EQ(content_type_for("/assets/index-8JBPQrRo.CSS"), "text/css");
  EXPECT_EQ(content_type_for("/favicon.svg"), "image/svg+xml");
  EXPECT_EQ(content_type_for("/app-icon.png"), "image/png");
  // The dot in the directory name is no extension. A file without an extension falls back to
  // octet-stream.
  EXPECT_EQ(content_type_for("/assets.d/README"), "application/octet-stream");
}

TEST(BrotliDecompress, RefusesDamagedAndTruncatedStreams) {
  // "hello" as the brotli tool compresses it.
  const std::string packed = "\x0f\x02\x80\x68\x65\x6c\x6c\x6f\x03";
  EXPECT_EQ(brotli_decompress(packed).value(), "hello");
  // Both a stream cut short and a byte after its end are refused, not decoded in part.
  EXPECT_FALSE(brotli_decompress(packed.substr(0, 5)).has_value());
  EXPECT_FALSE(brotli_decompress(packed + "x").has_value());
  EXPECT_FALSE(brotli_decompress("\xff\xff\xff\xff").has_value());
}

}  // namespace
}  // namespace shell
