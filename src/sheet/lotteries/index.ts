export * from './catalogue';
export * from './country';
export * from './fileNames';
