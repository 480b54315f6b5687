// The peer of BigNumberBench: the same operands and the same four operations through
// break_infinity.js, timed on Node. Prints one JSON object of operations per second, which
// scripts/bench hands to BigNumberBench for its ratios.
//
// Operands: 4096 pairs from the xorshift32 sequence that BigNumberBench uses, a mantissa in
// [1, 1000) with 10 to 209 thousands (m × 10^(3·units) here), and a partner whose count of
// thousands differs by 0 to 9.
'use strict';

const Decimal = require('break_infinity.js');

const PAIRS = 4096;
const SEED = 2463534242;
const FACTOR = 1.09;
const MIN_SECONDS = 1.0;

function makeOperands() {
  let x = SEED;
  const next = () => {
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x;
  };
  const a = [], b = [];
  for (let i = 0; i < PAIRS; i++) {
    const mantissaA = 1 + 999 * (next() / 4294967296);
    const mantissaB = 1 + 999 * (next() / 4294967296);
    const unitsA = 10 + (next() % 200);
    const step = next();
    const unitsB = step & 16 ? unitsA + (step % 10) : unitsA - (step % 10);
    a.push(Decimal.fromMantissaExponent(mantissaA, 3 * unitsA));
    b.push(Decimal.fromMantissaExponent(mantissaB, 3 * unitsB));
  }
  return { a, b };
}

// Runs `pass` (one sweep over the operands) until MIN_SECONDS have passed, after a warm-up that
// lets the JIT settle; returns operations per second.
function measure(pass) {
  let sink = 0;
  for (let i = 0; i < 200; i++) sink += pass();
  let passes = 0;
  const start = process.hrtime.bigint();
  let elapsed = 0;
  do {
    for (let i = 0; i < 20; i++) sink += pass();
    passes += 20;
    elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  } while (elapsed < MIN_SECONDS);
  if (sink === 42.4242) console.error('');  // keeps the results alive
  return (passes * PAIRS) / elapsed;
}

const { a, b } = makeOperands();
const factor = FACTOR;
const results = {
  add: measure(() => {
    let s = 0;
    for (let i = 0; i < PAIRS; i++) s += a[i].add(b[i]).e;
    return s;
  }),
  multiply: measure(() => {
    let s = 0;
    for (let i = 0; i < PAIRS; i++) s += a[i].mul(factor).e;
    return s;
  }),
  compare: measure(() => {
    let s = 0;
    for (let i = 0; i < PAIRS; i++) s += a[i].gte(b[i]) ? 1 : 0;
    return s;
  }),
  // Two decimals and the magnitude, as the game's labels show a number.
  toString: measure(() => {
    let s = 0;
    for (let i = 0; i < PAIRS; i++) s += a[i].toStringWithDecimalPlaces(2).length;
    return s;
  }),
};

const version = require('break_infinity.js/package.json').version;
console.log(JSON.stringify({ peer: `break_infinity.js ${version}`, node: process.version, pairs: PAIRS, opsPerSecond: results }));
