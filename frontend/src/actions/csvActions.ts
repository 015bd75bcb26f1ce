import { action } from './action';

/** CSV export and import and the sample data; the native menu's File and Help items run these. */
export const csvActions = [
  action({ name: 'importCsv', label: 'Import CSV', perform: ({ ops }) => void ops.csv.openForImport() }),
  action({ name: 'exportCsv', label: 'Export CSV', perform: ({ ops }) => void ops.csv.exportAll() }),
  action({ name: 'requestSampleData', label: 'Install Sample Data...', perform: ({ ops }) => ops.sample.request() }),
] as const;
