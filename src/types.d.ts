// Markup fragments of the views are bundled as text.
declare module '*.html' {
  const markup: string;
  export default markup;
}
