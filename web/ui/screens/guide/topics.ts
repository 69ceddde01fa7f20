// The guide's topics: what each screen is for and how to use it. Each is
// marked with one of the program's own icons: a PC without a colour emoji
// font would show empty boxes for emoji.
import type { IconName } from '../../shell/icons.ts';

export interface Topic {
  icon: IconName;
  title: readonly [string, string];
  body: readonly [string, string];
  section?: string;
  accountant?: boolean;
}

export const TOPICS: readonly Topic[] = [
  {
    icon: 'home',
    title: ['أول يوم', 'Your first day'],
    body: [
      'اعمل حساب صاحب المشروع، اختار نشاطك، وحمّل المحل التجريبي لو عايز تتفرّج قبل ما تضيف أصنافك.',
      'Create the owner account, pick your trade, and load the sample shop if you want to look around before adding your own products.',
    ],
    section: 'home',
  },
  {
    icon: 'sell',
    title: ['البيع', 'Selling'],
    body: ['اضرب الباركود أو اختار الصنف، وبعدين اقبض الفلوس. الفاتورة بتتختم وتتحفظ على طول.', 'Scan or pick a product, then take the money. The sale is sealed and saved at once.'],
    section: 'sell',
  },
  {
    icon: 'products',
    title: ['الأصناف والمخزن', 'Products and stock'],
    body: ['ضيف الصنف بسعره وباركوده، والمخزن بيتحسب لوحده من كل بيع وشراء.', 'Add a product with its price and barcode; stock follows every sale and purchase by itself.'],
    section: 'products',
  },
  {
    icon: 'setup',
    title: ['الإعدادات', 'Settings'],
    body: ['الضريبة، حدود الكاشير، العملة، واسم المحل على الإيصال، والشاشات اللي تظهر.', 'Tax, the cashier limits, the currency, the shop name on the receipt, and which screens show.'],
    section: 'setup',
  },
  {
    icon: 'ledger',
    title: ['الدفتر المختوم', 'The sealed ledger'],
    body: [
      'كل عملية بتتختم في سلسلة؛ أي تعديل في الملف بيبان وقت الفتح والبرنامج بيقفل الكتابة.',
      'Every operation is sealed into a chain; any change to the file shows at opening and writing stops.',
    ],
    section: 'ledger',
    accountant: true,
  },
];
