// The page's style as the build inlines it: the style sheets of ui/style in a
// fixed order (later sheets override earlier ones), behind the font faces of
// the bundled Almarai files, which are copied beside the page. Nothing of the
// look is fetched from outside the shop.
import { copyFile, mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';

const SHEETS = ['tokens', 'base', 'frame', 'components', 'tiles', 'tables', 'paper', 'sale', 'scanner', 'pages', 'catalogue', 'reports', 'owner', 'narrow', 'motion', 'print'];
const SUBSETS = ['arabic', 'latin'];
const WEIGHTS = [400, 700, 800];

// Copies the woff2 files into DIST/fonts under short names and returns the
// @font-face rules that name them, each with the subset's unicode-range so a
// browser fetches only the files a text needs.
async function fonts(fontsource, dist) {
  const ranges = JSON.parse(await readFile(path.join(fontsource, 'unicode.json'), 'utf8'));
  await mkdir(path.join(dist, 'fonts'), { recursive: true });
  const rules = [];
  for (const subset of SUBSETS) {
    for (const weight of WEIGHTS) {
      const name = `almarai-${subset}-${weight}.woff2`;
      await copyFile(path.join(fontsource, 'files', `almarai-${subset}-${weight}-normal.woff2`), path.join(dist, 'fonts', name));
      rules.push(`@font-face { font-family: Almarai; font-style: normal; font-weight: ${weight}; font-display: swap; ` +
        `src: url(fonts/${name}) format("woff2"); unicode-range: ${ranges[subset]}; }`);
    }
  }
  return rules.join('\n');
}

export async function buildStyle(web, dist) {
  const faces = await fonts(path.join(web, 'node_modules', '@fontsource', 'almarai'), dist);
  const sheets = await Promise.all(SHEETS.map((name) => readFile(path.join(web, 'ui', 'style', `${name}.css`), 'utf8')));
  return [faces, ...sheets].join('\n');
}

// index.html and the test pages link app.css; the hub serves a fixed set of
// files to phones and a style sheet is not among them, so the style travels
// inside the page.
export function inlineStyle(page, css, name) {
  const link = '<link rel="stylesheet" href="app.css">';
  if (!page.includes(link)) throw new Error(`${name} must link app.css so the build can inline the style`);
  return page.replace(link, () => `<style>\n${css}</style>`);
}
