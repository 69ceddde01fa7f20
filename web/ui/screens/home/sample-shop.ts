// A ready sample shop for a new owner to look around in: eight products with
// forty of each on the shelf, cash in the drawer and money in the bank. One
// product is already expired and one expires this month, so those warnings
// show too.
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';

interface SampleProduct {
  sku: string;
  name: string;
  barcode: string;
  // Years after this one and a month-day; a number alone is a day of this month.
  expiry: readonly [years: number, monthDay: string] | number;
  origin: string;
  official: number;
  price: number;
  unitCost: number;
}

const PRODUCTS: readonly SampleProduct[] = [
  { sku: 'p1', name: 'شوكولاتة بالبندق', barcode: '6221000000010', expiry: [1, '03-01'], origin: 'مصر', official: 1800, price: 1500, unitCost: 900 },
  { sku: 'p2', name: 'مياه معدنية 1.5 لتر', barcode: '6221000000027', expiry: [1, '09-15'], origin: 'مصر', official: 1000, price: 800, unitCost: 450 },
  { sku: 'p3', name: 'عصير برتقال', barcode: '6221000000034', expiry: 28, origin: 'مصر', official: 2200, price: 2000, unitCost: 1300 },
  { sku: 'p4', name: 'بسكويت شاي', barcode: '6221000000041', expiry: [1, '01-10'], origin: 'تركيا', official: 1200, price: 1000, unitCost: 600 },
  { sku: 'p5', name: 'قهوة سريعة 200 جم', barcode: '6221000000058', expiry: [2, '06-01'], origin: 'البرازيل', official: 16000, price: 14500, unitCost: 11000 },
  { sku: 'p6', name: 'أرز 1 كجم', barcode: '6221000000065', expiry: [1, '12-01'], origin: 'مصر', official: 4200, price: 3900, unitCost: 3100 },
  { sku: 'p7', name: 'زيت ذرة 1 لتر', barcode: '6221000000072', expiry: [1, '07-20'], origin: 'السعودية', official: 9500, price: 8900, unitCost: 7600 },
  { sku: 'p8', name: 'لبن كامل الدسم', barcode: '6221000000089', expiry: [-1, '12-31'], origin: 'مصر', official: 4000, price: 3800, unitCost: 3000 },
];

export function sampleExpiry(expiry: SampleProduct['expiry'], today: string): string {
  const year = Number(today.slice(0, 4));
  if (typeof expiry === 'number') return `${today.slice(0, 8)}${String(expiry).padStart(2, '0')}`;
  return `${year + expiry[0]}-${expiry[1]}`;
}

export async function loadSampleShop(app: App, today: string): Promise<void> {
  for (const p of PRODUCTS) {
    const product = { sku: p.sku, name: p.name, barcodes: [p.barcode], expiry: sampleExpiry(p.expiry, today), origin: p.origin, official: p.official, price: p.price };
    if (!(await app.submit({ type: 'productUpsert', product }))) return;
  }
  const opening = await app.submit({
    type: 'opening',
    money: [
      { account: 'CASH:main', amount: 50000 },
      { account: 'BANK', amount: 500000 },
    ],
    stock: PRODUCTS.map((p) => ({ sku: p.sku, loc: 'shop', qty: 40000, unitCost: p.unitCost })),
  });
  if (opening) app.toast(tr('المحل التجريبي جاهز', 'Sample shop is ready'));
}
