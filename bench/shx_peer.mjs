// The peer of rdshx in the benchmark: @mlightcad/shx-parser drawing a text with one SHX font,
// every character's polylines moved to the pen's place and gathered as one array of points.
// Usage: node shx_peer.mjs MODULE_DIR FONT.shx TEXT_FILE HEIGHT [double]
// The text file's bytes are the characters; with `double` (a big font) a byte from 0x81 on and
// the byte after it are one character, as in the GBK code page. Prints the number of points.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';

const [moduleDir, fontPath, textPath, heightText, coding] = process.argv.slice(2);
const { ShxFont } = await import(pathToFileURL(join(moduleDir, 'node_modules/@mlightcad/shx-parser/dist/index.es.js')).href);
const bytes = readFileSync(fontPath);
const font = new ShxFont(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
const text = readFileSync(textPath);
const height = Number(heightText);
const codes = [];
for (let i = 0; i < text.length; ++i)
  codes.push(coding === 'double' && text[i] >= 0x81 && i + 1 < text.length ? (text[i] << 8) | text[++i] : text[i]);

const points = [];
let penX = 0;
let penY = 0;
for (const code of codes) {
  const shape = font.getCharShape(code, height);
  if (!shape) continue;
  for (const line of shape.polylines)
    for (let k = 1; k < line.length; ++k) {
      points.push({ x: penX + line[k - 1].x, y: penY + line[k - 1].y });
      points.push({ x: penX + line[k].x, y: penY + line[k].y });
    }
  if (shape.lastPoint) {
    penX += shape.lastPoint.x;
    penY += shape.lastPoint.y;
  }
}
font.release();
console.log(points.length);
