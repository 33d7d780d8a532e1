// A fast raw-deflate compressor for filtered PNG rows. It looks for matches at
// two distances only: 4 (a pixel repeated along a row, and any longer run) and
// 1 (a run of one byte value; the "Up" filter turns every area that repeats the
// row above into a run of zeros). Each block gets Huffman codes of its own, or
// is stored when that is smaller. No hash tables and no window search: one pass
// over a block finds the matches and counts the symbols, a second writes the
// bits, taking the literals straight from the data.

/** Input bytes per deflate block: each block's codes fit its own bytes. */
const BLOCK_BYTES = 1 << 16;
const MAX_MATCH = 258;
const MAX_BITS = 15;
const MAX_CL_BITS = 7;
const END_OF_BLOCK = 256;
/** Distance codes (RFC 1951 3.2.5) of the two distances the matcher uses; neither has extra bits. */
const DIST_1_CODE = 0;
const DIST_4_CODE = 3;
/** Order in which the code-length code's lengths are sent. */
const CL_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
/** In a match record, the flag for distance 4 next to the length. */
const FAR = 512;

// Length symbol (257..285), extra-bit count and extra value for each match length 3..258.
const LEN_SYMBOL = new Uint16Array(MAX_MATCH + 1);
const LEN_EXTRA_BITS = new Uint8Array(MAX_MATCH + 1);
const LEN_EXTRA = new Uint8Array(MAX_MATCH + 1);
{
  const base = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  const extra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  for (let code = 0; code < base.length; code++) {
    const top = code < base.length - 2 ? base[code + 1] : code === base.length - 2 ? 258 : 259;
    for (let len = base[code]; len < top; len++) {
      LEN_SYMBOL[len] = 257 + code;
      LEN_EXTRA_BITS[len] = extra[code];
      LEN_EXTRA[len] = len - base[code];
    }
  }
}

/** Reverses the low `bits` bits of `code`: deflate sends Huffman codes from their first bit. */
function reverse(code: number, bits: number): number {
  let r = 0;
  for (let i = 0; i < bits; i++) {
    r = (r << 1) | (code & 1);
    code >>>= 1;
  }
  return r;
}

/**
 * Huffman code lengths (at most `limit` bits) for symbol frequencies, into
 * `lengths`. At least two symbols get a code, so the code is always complete.
 */
export function codeLengths(freq: Uint32Array, count: number, limit: number, lengths: Uint8Array): void {
  lengths.fill(0, 0, count);
  // Used symbols sorted by frequency, least frequent first: frequency × 512 + symbol.
  const keys: number[] = [];
  for (let s = 0; s < count; s++) if (freq[s] > 0) keys.push(freq[s] * 512 + s);
  for (let s = 0; keys.length < 2; s++) if (freq[s] === 0) keys.push(s);
  keys.sort((a, b) => a - b);
  const n = keys.length;
  const sym = keys.map((k) => k % 512);
  // Moffat & Katajainen's in-place minimum-redundancy lengths.
  const a = keys.map((k) => Math.floor(k / 512) || 1);
  a[0] += a[1];
  let root = 0;
  let leaf = 2;
  for (let next = 1; next < n - 1; next++) {
    if (leaf >= n || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = next;
    } else a[next] = a[leaf++];
    if (leaf >= n || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = next;
    } else a[next] += a[leaf++];
  }
  a[n - 2] = 0;
  for (let next = n - 3; next >= 0; next--) a[next] = a[a[next]] + 1;
  let avail = 1;
  let used = 0;
  let depth = 0;
  root = n - 2;
  let next = n - 1;
  while (avail > 0) {
    while (root >= 0 && a[root] === depth) {
      used++;
      root--;
    }
    while (avail > used) {
      a[next--] = depth;
      avail--;
    }
    avail = 2 * used;
    depth++;
    used = 0;
  }
  // Codes per length, then too-long codes moved up until the lengths fit the limit again (Kraft sum exact).
  const perLength = new Array<number>(Math.max(depth, limit) + 1).fill(0);
  for (let i = 0; i < n; i++) perLength[Math.min(a[i], limit)]++;
  let total = 0;
  for (let len = limit; len > 0; len--) total += perLength[len] * 2 ** (limit - len);
  while (total > 2 ** limit) {
    perLength[limit]--;
    for (let len = limit - 1; len > 0; len--) {
      if (perLength[len] > 0) {
        perLength[len]--;
        perLength[len + 1] += 2;
        break;
      }
    }
    total--;
  }
  // The least frequent symbols take the longest codes.
  let i = 0;
  for (let len = limit; len > 0; len--) for (let k = perLength[len]; k > 0; k--) lengths[sym[i++]] = len;
}

/** Canonical codes, bit-reversed for sending, for the given lengths. */
function canonicalCodes(lengths: Uint8Array, count: number, codes: Uint16Array): void {
  const perLength = new Uint16Array(MAX_BITS + 2);
  for (let s = 0; s < count; s++) perLength[lengths[s]]++;
  perLength[0] = 0;
  const next = new Uint16Array(MAX_BITS + 2);
  let code = 0;
  for (let len = 1; len <= MAX_BITS; len++) {
    code = (code + perLength[len - 1]) << 1;
    next[len] = code;
  }
  for (let s = 0; s < count; s++) {
    const len = lengths[s];
    codes[s] = len ? reverse(next[len]++, len) : 0;
  }
}

/** Output bytes with a little-endian bit buffer of fewer than 16 pending bits. */
class BitWriter {
  out: Uint8Array;
  pos = 0;
  bits = 0;
  count = 0;

  constructor(size: number) {
    this.out = new Uint8Array(size);
  }

  /** Makes room for `bytes` more bytes. */
  reserve(bytes: number): void {
    if (this.pos + bytes <= this.out.length) return;
    const bigger = new Uint8Array(Math.max(this.out.length * 2, this.pos + bytes));
    bigger.set(this.out.subarray(0, this.pos));
    this.out = bigger;
  }

  /** Writes the low `n` (at most 16) bits of `value`. */
  put(value: number, n: number): void {
    this.bits |= value << this.count;
    this.count += n;
    if (this.count >= 16) {
      this.out[this.pos++] = this.bits;
      this.out[this.pos++] = this.bits >>> 8;
      this.bits >>>= 16;
      this.count -= 16;
    }
  }

  /** Pads with zero bits to a whole byte. */
  align(): void {
    if (this.count > 8) this.put(0, 16 - this.count);
    else if (this.count > 0) this.put(0, 8 - this.count);
    if (this.count === 8) {
      this.out[this.pos++] = this.bits;
      this.bits = 0;
      this.count = 0;
    }
  }
}

/**
 * Finds the matches of data[start, end) as (position, length + FAR if at
 * distance 4) pairs in `matches`, and counts the block's symbols. Returns the
 * number of entries. A match never reaches before data[0] nor past `end`.
 */
function findMatches(
  data: Uint8Array,
  words: Int32Array,
  start: number,
  end: number,
  matches: Int32Array,
  litFreq: Uint32Array,
  distFreq: Uint32Array,
): number {
  let m = 0;
  let i = start;
  // The first bytes of the data have too little before them to match.
  for (const head = Math.min(end, 4); i < head; i++) litFreq[data[i]]++;
  // The search steps a whole aligned word at a time: `back` holds the 4 bytes
  // before i, `ahead` the 4 from i. Equal, they start a match at distance 4;
  // `ahead` all one byte that is also the byte before i, a run. Otherwise the
  // 4 bytes are literals. After a match the bytes up to the next word boundary
  // are literals, but the next match may still reach back over them.
  let back = 0;
  let ahead = 0;
  let fresh = false;
  let literalsFrom = i;
  const last = end - 4;
  while (i <= last) {
    if (fresh) {
      back = ahead;
      ahead = words[i >> 2];
    } else {
      for (; (i & 3) !== 0 && i < end; i++) litFreq[data[i]]++;
      if (i > last) break;
      back = words[(i >> 2) - 1];
      ahead = words[i >> 2];
      fresh = true;
    }
    const b0 = ahead & 0xff;
    let dist = 0;
    if (ahead === back) dist = 4;
    else if (ahead === Math.imul(b0, 0x01010101) && data[i - 1] === b0) dist = 1;
    if (dist === 0) {
      litFreq[b0]++;
      litFreq[(ahead >>> 8) & 0xff]++;
      litFreq[(ahead >>> 16) & 0xff]++;
      litFreq[ahead >>> 24]++;
      i += 4;
      continue;
    }
    // The match may begin up to 3 bytes earlier, in the literals just counted.
    let from = i;
    while (from > literalsFrom && data[from - 1] === data[from - 1 - dist]) litFreq[data[--from]]--;
    let j = i + 4;
    const stop = Math.min(end, from + MAX_MATCH);
    // Byte by byte to a word boundary, then whole aligned words, then the rest.
    while (j < stop && (j & 3) !== 0 && data[j] === data[j - dist]) j++;
    if ((j & 3) === 0) {
      let k = j >> 2;
      const stopWord = stop >> 2;
      if (dist === 4) while (k < stopWord && words[k] === words[k - 1]) k++;
      else {
        const run = Math.imul(b0, 0x01010101);
        while (k < stopWord && words[k] === run) k++;
      }
      j = k << 2;
    }
    while (j < stop && data[j] === data[j - dist]) j++;
    const len = j - from;
    matches[m++] = from;
    matches[m++] = dist === 4 ? len + FAR : len;
    litFreq[LEN_SYMBOL[len]]++;
    distFreq[dist === 4 ? DIST_4_CODE : DIST_1_CODE]++;
    i = j;
    literalsFrom = j;
    fresh = false;
  }
  for (; i < end; i++) litFreq[data[i]]++;
  return m;
}

/** Reused tables of one block. */
class BlockCodes {
  litFreq = new Uint32Array(286);
  distFreq = new Uint32Array(30);
  clFreq = new Uint32Array(19);
  litLen = new Uint8Array(286);
  distLen = new Uint8Array(30);
  clLen = new Uint8Array(19);
  litCode = new Uint16Array(286);
  distCode = new Uint16Array(30);
  clCode = new Uint16Array(19);
  /** The code-length sequence as symbols (low 5 bits) with their repeat counts (above). */
  clSyms = new Uint16Array(286 + 30);
  clCount = 0;
  litCount = 257;
  distCount = 1;
  clSent = 4;
  /** Code in the low 16 bits, its length above: one load a symbol. */
  litPacked = new Int32Array(286);
  distPacked = new Int32Array(30);

  reset(): void {
    this.litFreq.fill(0);
    this.distFreq.fill(0);
  }

  /** Builds the block's codes; returns the bits of its header and data when sent dynamic. */
  build(): number {
    this.litFreq[END_OF_BLOCK] = 1;
    codeLengths(this.litFreq, 286, MAX_BITS, this.litLen);
    codeLengths(this.distFreq, 30, MAX_BITS, this.distLen);
    let litCount = 286;
    while (litCount > 257 && this.litLen[litCount - 1] === 0) litCount--;
    let distCount = 30;
    while (distCount > 1 && this.distLen[distCount - 1] === 0) distCount--;
    this.litCount = litCount;
    this.distCount = distCount;
    // The lengths of both codes as one sequence, its runs shortened with symbols 16-18.
    const all = new Uint8Array(litCount + distCount);
    all.set(this.litLen.subarray(0, litCount));
    all.set(this.distLen.subarray(0, distCount), litCount);
    this.clFreq.fill(0);
    let k = 0;
    for (let i = 0; i < all.length; ) {
      const len = all[i];
      let run = 1;
      while (i + run < all.length && all[i + run] === len) run++;
      i += run;
      if (len === 0) {
        while (run >= 11) {
          const r = Math.min(run, 138);
          this.clSyms[k++] = 18 | ((r - 11) << 5);
          this.clFreq[18]++;
          run -= r;
        }
        if (run >= 3) {
          this.clSyms[k++] = 17 | ((run - 3) << 5);
          this.clFreq[17]++;
          run = 0;
        }
      } else {
        this.clSyms[k++] = len;
        this.clFreq[len]++;
        run--;
        while (run >= 3) {
          const r = Math.min(run, 6);
          this.clSyms[k++] = 16 | ((r - 3) << 5);
          this.clFreq[16]++;
          run -= r;
        }
      }
      for (; run > 0; run--) {
        this.clSyms[k++] = len;
        this.clFreq[len]++;
      }
    }
    this.clCount = k;
    codeLengths(this.clFreq, 19, MAX_CL_BITS, this.clLen);
    let clSent = 19;
    while (clSent > 4 && this.clLen[CL_ORDER[clSent - 1]] === 0) clSent--;
    this.clSent = clSent;
    canonicalCodes(this.litLen, 286, this.litCode);
    canonicalCodes(this.distLen, 30, this.distCode);
    canonicalCodes(this.clLen, 19, this.clCode);
    for (let s = 0; s < 286; s++) this.litPacked[s] = this.litCode[s] | (this.litLen[s] << 16);
    for (let s = 0; s < 30; s++) this.distPacked[s] = this.distCode[s] | (this.distLen[s] << 16);

    let bits = 3 + 5 + 5 + 4 + 3 * clSent;
    for (let s = 0; s < 19; s++) bits += this.clFreq[s] * this.clLen[s];
    bits += this.clFreq[16] * 2 + this.clFreq[17] * 3 + this.clFreq[18] * 7;
    for (let s = 0; s < 286; s++) bits += this.litFreq[s] * this.litLen[s];
    for (let s = 265; s < 285; s++) bits += this.litFreq[s] * ((s - 261) >> 2);
    for (let s = 0; s < 30; s++) bits += this.distFreq[s] * (this.distLen[s] + (s < 4 ? 0 : (s >> 1) - 1));
    return bits;
  }

  /** Sends the block header (after the final-block bit and type). */
  writeHeader(w: BitWriter): void {
    w.put(this.litCount - 257, 5);
    w.put(this.distCount - 1, 5);
    w.put(this.clSent - 4, 4);
    for (let i = 0; i < this.clSent; i++) w.put(this.clLen[CL_ORDER[i]], 3);
    for (let i = 0; i < this.clCount; i++) {
      const s = this.clSyms[i] & 31;
      w.put(this.clCode[s], this.clLen[s]);
      if (s === 16) w.put(this.clSyms[i] >>> 5, 2);
      else if (s === 17) w.put(this.clSyms[i] >>> 5, 3);
      else if (s === 18) w.put(this.clSyms[i] >>> 5, 7);
    }
  }
}

/**
 * Writes the symbols of data[start, end) with the block's codes: the literals
 * between the matches come straight from the data. The bit buffer (always
 * below 2^31, so `>>` is safe) is flushed without branching: two bytes are
 * always stored, and kept when 16 bits were full; so the output needs 2 spare
 * bytes.
 */
function writeBlockData(w: BitWriter, c: BlockCodes, data: Uint8Array, start: number, end: number, matches: Int32Array, m: number): void {
  const lit = c.litPacked;
  const d1 = c.distPacked[DIST_1_CODE];
  const d4 = c.distPacked[DIST_4_CODE];
  const out = w.out;
  let pos = w.pos;
  let bits = w.bits;
  let count = w.count;
  let i = start;
  for (let k = 0; k <= m; k += 2) {
    const at = k < m ? matches[k] : end;
    for (; i < at; i++) {
      const p = lit[data[i]];
      bits |= (p & 0xffff) << count;
      count += p >> 16;
      out[pos] = bits;
      out[pos + 1] = bits >> 8;
      const full = count >> 4;
      pos += full << 1;
      bits >>= full << 4;
      count &= 15;
    }
    if (k === m) break;
    // A match: length code, its extra bits, distance code; each flushed, so
    // the buffer never holds more than 15 + 15 bits.
    const record = matches[k + 1];
    const len = record & (FAR - 1);
    const p = lit[LEN_SYMBOL[len]];
    bits |= (p & 0xffff) << count;
    count += p >> 16;
    out[pos] = bits;
    out[pos + 1] = bits >> 8;
    let full = count >> 4;
    pos += full << 1;
    bits >>= full << 4;
    count &= 15;
    bits |= LEN_EXTRA[len] << count;
    count += LEN_EXTRA_BITS[len];
    out[pos] = bits;
    out[pos + 1] = bits >> 8;
    full = count >> 4;
    pos += full << 1;
    bits >>= full << 4;
    count &= 15;
    const d = record & FAR ? d4 : d1;
    bits |= (d & 0xffff) << count;
    count += d >> 16;
    out[pos] = bits;
    out[pos + 1] = bits >> 8;
    full = count >> 4;
    pos += full << 1;
    bits >>= full << 4;
    count &= 15;
    i = at + len;
  }
  w.pos = pos;
  w.bits = bits;
  w.count = count;
}

/** Sends data[start, end) as stored blocks. */
function writeStored(w: BitWriter, data: Uint8Array, start: number, end: number, final: boolean): void {
  do {
    const len = Math.min(end - start, 0xffff);
    w.put(final && start + len === end ? 1 : 0, 3);
    w.align();
    w.out[w.pos++] = len & 0xff;
    w.out[w.pos++] = len >>> 8;
    w.out[w.pos++] = ~len & 0xff;
    w.out[w.pos++] = (~len >>> 8) & 0xff;
    w.out.set(data.subarray(start, start + len), w.pos);
    w.pos += len;
    start += len;
  } while (start < end);
}

/**
 * Raw deflate of `data`, never referring to bytes before it. With `last` the
 * stream ends here; otherwise it ends byte-aligned with an empty stored block
 * (a sync flush), so that more raw deflate data can follow it.
 */
export function deflateRaw(data: Uint8Array, last: boolean): Uint8Array {
  // Long matches are followed a whole aligned word at a time (signed: no value
  // leaves the 32-bit integers).
  if (data.byteOffset % 4 !== 0) data = data.slice();
  const words = new Int32Array(data.buffer, data.byteOffset, data.length >>> 2);
  const blockBytes = BLOCK_BYTES;
  const blocks = Math.max(1, Math.ceil(data.length / blockBytes));
  // Sheet rows shrink to about a fifth; the writer grows when they do not.
  const w = new BitWriter((data.length >>> 2) + 64);
  // A match takes at least 4 bytes, and two entries.
  const matches = new Int32Array((Math.min(blockBytes, data.length) >>> 1) + 2);
  const codes = new BlockCodes();
  for (let b = 0; b < blocks; b++) {
    const start = b * blockBytes;
    const end = Math.min(data.length, start + blockBytes);
    const final = last && b === blocks - 1;
    codes.reset();
    const m = findMatches(data, words, start, end, matches, codes.litFreq, codes.distFreq);
    const bits = codes.build();
    const storedBits = 3 + 7 + (end - start) * 8 + 32 * Math.max(1, Math.ceil((end - start) / 0xffff));
    w.reserve(Math.ceil(Math.min(bits, storedBits) / 8) + 16);
    if (bits >= storedBits) {
      writeStored(w, data, start, end, final);
      continue;
    }
    w.put(final ? 1 : 0, 1);
    w.put(2, 2);
    codes.writeHeader(w);
    writeBlockData(w, codes, data, start, end, matches, m);
    w.put(codes.litCode[END_OF_BLOCK], codes.litLen[END_OF_BLOCK]);
  }
  w.reserve(16);
  if (!last) {
    w.put(0, 3);
    w.align();
    w.out.set([0, 0, 0xff, 0xff], w.pos);
    w.pos += 4;
  }
  w.align();
  return w.out.slice(0, w.pos);
}
