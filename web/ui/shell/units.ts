// A quantity in thousandths of its base unit, shown as units ("1,234.5").
// One formatter serves every call: `toLocaleString` with options builds a new
// one each time, tens of microseconds, and home draws one per low-stock product.
const UNITS = new Intl.NumberFormat('en-US', { maximumFractionDigits: 3 });

export const unitsText = (qty: number): string => UNITS.format(qty / 1000);
