// Every text the first page shows, as Arabic/English pairs.
export type Lang = 'ar' | 'en';
export type Text = readonly [ar: string, en: string];

export const tr = (lang: Lang, text: Text): string => (lang === 'ar' ? text[0] : text[1]);

export const T = {
  opening: ['بيفتح الدفتر…', 'Opening the ledger…'],
  busy: [
    'الدفتر مفتوح في نافذة تانية أو لسه بيتقفل — اقفل النوافذ التانية للبرنامج وجرّب تاني. بياناتك سليمة ومش هنفتح دفتر فاضي مكانها',
    'The ledger is open in another window or still closing — close the other windows of the app and try again. Your data is safe and we will not open an empty ledger in its place',
  ],
  tryAgain: ['جرّب تاني', 'Try again'],
  chainBroken: [
    'الدفتر المحفوظ اتعبث فيه أو باظ، وما اتفتحش — ده شغل سلسلة الأختام',
    'The saved ledger was tampered with or damaged and was not opened — the seal chain caught it',
  ],
  lossHeld: ['تحذير مهم: الجهاز ده كان شايل N عملية والمتصفح فتح M بس', 'Important: this device held N operations but the browser opened only M'],
  lossStopped: [
    'البرنامج وقف الكتابة عشان ما يكتبش فوق الناقص — ما تمسحش حاجة',
    'Writing is stopped so nothing is written over the gap — do not erase anything',
  ],
  restoreMirror: ['رجّع N عملية من النسخة التانية اللي على الجهاز', 'Bring back N operations from the second copy on this device'],
  restoreElsewhere: ['رجّع من ملف نسخة احتياطية من الإعدادات، أو كلّم الدعم', 'Restore from a backup file in Settings, or contact support'],
  mirrorUnsound: ['النسخة التانية مش سليمة', 'The second copy is not sound'],
  ledgerWhole: ['الدفتر رجع كامل', 'The ledger is whole again'],
  recovered: [
    'الدفتر الأساسي فتح ناقص فرجّعناه لوحده من النسخة التانية — كله سليم',
    'The main ledger opened short and was completed from the second copy — all is well',
  ],
  memoryBanner: [
    'تنبيه: الجهاز ده مش بيسمح بالحفظ (غالباً تصفّح خاص) — أي عملية هتضيع لما تقفل الصفحة',
    'Warning: this device does not allow saving (private browsing?) — every operation is lost when you close the page',
  ],
  notSaving: ['مش بيحفظ', 'Not saving'],
  saving: ['بيحفظ…', 'Saving…'],
  saved: ['محفوظ على الجهاز', 'Saved on device'],
  notSaved: ['ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت', 'Not saved on this device — nothing changed'],
  readOnly: ['الدفتر مفتوح للقراية بس', 'The ledger is read-only'],
  kindSqlite: ['قاعدة بيانات حقيقية على الجهاز', 'A real database on this device'],
  kindIndexedDb: ['مخزن المتصفح المتين (البديل)', 'The browser durable store (fallback)'],
  kindMemory: ['مش بيتحفظ — المتصفح قافل التخزين', 'Not saving — the browser blocks storage'],
  storage: ['التخزين على الجهاز ده', 'Storage on this device'],
  promised: ['المتصفح وعد ما يمسحش البيانات', 'The browser promised to keep the data'],
  notPromised: [
    'المتصفح لسه ما وعدش إنه ما يمسحش البيانات — ثبّت البرنامج للأمان',
    'The browser has not promised to keep the data yet — install the app to be safe',
  ],
  events: ['عدد العمليات', 'Operations'],
  lastSeal: ['آخر ختم', 'Last seal'],
  capital: ['رأس مال', 'Capital'],
  amount: ['المبلغ', 'Amount'],
  addCapital: ['سجّل رأس المال', 'Record capital'],
  badAmount: ['اكتب مبلغ صحيح', 'Enter a valid amount'],
  language: ['EN', 'ع'],
} as const satisfies Record<string, Text>;

export function fill(text: string, values: Record<string, string | number>): string {
  return text.replace(/\b(N|M)\b/g, (k) => (k in values ? String(values[k]) : k));
}
