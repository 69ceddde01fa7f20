// What the shop sells; it decides which optional screens show.
export const TRADES: readonly { key: string; title: readonly [string, string] }[] = [
  { key: 'grocery', title: ['بقالة وسوبر ماركت', 'Grocery and supermarket'] },
  { key: 'pharmacy', title: ['صيدلية', 'Pharmacy'] },
  { key: 'clothes', title: ['ملابس وأحذية', 'Clothes and shoes'] },
  { key: 'phones', title: ['موبايلات وإلكترونيات', 'Phones and electronics'] },
  { key: 'parts', title: ['قطع غيار', 'Spare parts'] },
  { key: 'cafe', title: ['كافيه ومطعم', 'Cafe and restaurant'] },
  { key: 'wholesale', title: ['جملة وتوزيع', 'Wholesale and distribution'] },
  { key: 'fun', title: ['ألعاب وترفيه', 'Games and entertainment'] },
  { key: 'services', title: ['خدمات وصيانة', 'Services and repair'] },
  { key: 'company', title: ['شركة أو مكتب', 'Company or office'] },
  { key: 'other', title: ['نشاط تاني', 'Something else'] },
];
