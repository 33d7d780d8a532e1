// The sheet core: the document and its dates, the randomiser, the animal sets,
// the font, icon and flag catalogues, the renderer, the encoders and the
// generated-sheet pipeline. It runs without any view on screen; the designer,
// templates, batch generation and auto-send all use it through this index.
export * from './doc/doc';
export * from './doc/prepareDoc';
export * from './doc/dates';
export * from './doc/defaultLayout';
export * from './doc/builtins';
export * from './random';
export * from './catalog/animals';
export * from './catalog/animalPics';
export * from './catalog/fonts';
export * from './catalog/icons';
export * from './catalog/flags';
export * from './render/render';
export * from './render/renderMath';
export * from './render/renderText';
export * from './render/measure';
export * from './render/pictureDecode';
export * from './encode/canvasEncode';
export * from './encode/bgImport';
export * from './encode/pngEncode';
export { canvasPng, postFromWorker } from './encode/pngCanvas';
export * from './pipeline';
export * from './lotteries';
