// Every piece of the page's look on one page, inside the frame the shell
// draws, for looking at and for the layout tests. The query picks the theme
// and language (?theme=light&lang=en), the settings page (?page=setup), the
// more-sheet (?sheet=more) and an error toast (?toast=err).
import { html, nothing, render, svg } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { ICON_NAMES, icon } from '../../ui/shell/icons.ts';
import type { IconName } from '../../ui/shell/icons.ts';

const query = new URLSearchParams(location.search);
const en = query.get('lang') === 'en';
const t = (ar: string, english: string) => (en ? english : ar);

const GROUPS: [string, string, [IconName, string, string][]][] = [
  ['اليومي', 'Daily', [['home', 'الرئيسية', 'Home'], ['sell', 'بيع', 'Sell'], ['buy', 'شراء', 'Buy'], ['money', 'فلوس', 'Money'], ['today', 'ملخّص النهارده', "Today's summary"]]],
  ['المخزن', 'Stock', [['products', 'الأصناف', 'Products'], ['scan', 'الجرد', 'Stock count'], ['building', 'طلبات الشراء والموافقات', 'Purchase requests & approvals']]],
  ['المحاسب', 'Accountant', [['books', 'تقارير المحاسب', "Accountant's reports"], ['ledger', 'الدفتر', 'Ledger'], ['bank', 'مطابقة البنك', 'Bank matching']]],
];

const navigation = () => html`
  <nav class="groups">${GROUPS.map(([ar, english, items], g) => html`
    <details class="group" ?open=${g !== 2}>
      <summary><span>${t(ar, english)}</span><span class="count">${items.length}</span></summary>
      ${items.map(([name, ar2, en2]) => html`
        <button class="nav" data-go=${name} aria-current=${name === 'sell' ? 'page' : nothing}>${icon(name)}<span>${t(ar2, en2)}</span></button>`)}
    </details>`)}
  </nav>
  <button class="nav out" data-a="signOut">${icon('out')}<span>${t('خروج', 'Sign out')}</span></button>`;

const frame = (content: TemplateResult, wide: boolean) => html`
  <div class="frame">
    <aside class="side noprint">
      <button class="mark" data-go="home"><img src="mark.webp" alt=""> <b>Qorvana</b></button>
      <div class="shop-name">${t('سوبر ماركت النور', 'Al Nour market')}</div>
      ${navigation()}
    </aside>
    <div class="main-col">
      <header class="top noprint">
        <h1 class="title">${t('بيع', 'Sell')}</h1>
        <div class="pills">
          <span class="pill good"><i class="dot"></i>${t('الوردية مفتوحة', 'Shift open')}</span>
          <span class="pill save">${icon('disk', 16)}${t('محفوظ على الجهاز', 'Saved on device')}</span>
          <span class="pill user"><b class="avatar">O</b><span class="uname">${t('المالك', 'Owner')}</span></span>
        </div>
        <div class="toolbar">
          <button class="tool" title=${t('وضع المحاسب', 'Accountant')}>${t('وضع بسيط', 'Simple')}</button>
          <button class="tool" title=${t('تصغير الكلام', 'Smaller text')}>A−</button>
          <button class="tool" title=${t('تكبير الكلام', 'Bigger text')}>A+</button>
          <button class="tool" title=${t('ملء الشاشة (F11)', 'Full screen (F11)')}>${icon('expand')}</button>
          <button class="tool" title="language">${t('EN', 'ع')}</button>
          <button class="tool" title="theme">${icon(document.documentElement.dataset.theme === 'light' ? 'moon' : 'sun')}</button>
        </div>
      </header>
      <div class="warnings"><div>${icon('alert')} ${t('الجهاز ده مش بيحفظ — اللي بتعمله هيضيع لما تقفل', 'This device is not saving — what you do is lost when you close')}</div></div>
      <main class=${wide ? 'content wide-cols' : 'content'}>${content}</main>
    </div>
    <nav class="bottom noprint">
      ${([['home', 'الرئيسية', 'Home'], ['sell', 'بيع', 'Sell'], ['buy', 'شراء', 'Buy'], ['money', 'فلوس', 'Money']] as const).map(([name, ar, english]) => html`
        <button class="bnav" data-go=${name} aria-current=${name === 'sell' ? 'page' : nothing}>${icon(name)}<span>${t(ar, english)}</span></button>`)}
      <button class="bnav" data-a="more">${icon('more')}<span>${t('المزيد', 'More')}</span></button>
    </nav>
  </div>
  ${query.get('sheet') === 'more' ? html`<div class="sheet more-sheet"><div class="sheet-panel">${navigation()}</div></div>` : nothing}`;

const TILES: [string, string, string, string, string][] = [
  ['#E4572E', 'طماطم', 'Tomatoes', '12.50', ''],
  ['#2DD4BF', 'لبن كامل الدسم لتر', 'Full-cream milk 1 l', '38.00', 'low'],
  ['#8B5CF6', 'شيبسي عائلي بالجبنة والطماطم الحارة', 'Family crisps, cheese and hot tomato', '25.00', 'out'],
  ['#F5B942', 'زبادي', 'Yoghurt', '9.00', 'expired'],
  ['#1B5CFF', 'عيش فينو', 'Bread rolls', '5.00', 'soon'],
  ['#22C55E', 'تفاح أحمر', 'Red apples', '65.00', 'flash'],
];

const stock = (kind: string) => (kind === 'out' ? t('خلص', 'Out') : kind === 'low' ? '3' : '48');

const sale = () => html`
  <div class="sale">
    <section class="goods">
      <input placeholder=${t('امسح الباركود أو اكتب اسم الصنف', 'Scan a barcode or type a name')} aria-label="scan">
      <div class="pgrid" style="margin-top:12px">${TILES.map(([colour, ar, english, price, kind], i) => html`
        <button class=${`ptile ${kind}`} style=${`--pc:${colour}`}>
          ${i === 1 ? html`<span class="ribbon">${t('عرض', 'Offer')}</span>` : nothing}
          <span class="avatar">${t(ar, english).slice(0, 1)}</span>
          <span class="name">${t(ar, english)}</span>
          <span class="price">${price}</span>
          <span class="badge">${stock(kind)}</span>
        </button>`)}
      </div>
    </section>
    <aside class="cart card pad">
      <h2>${t('الفاتورة', 'The sale')}</h2>
      <div class="lines">
        <table><thead><tr><th>${t('الصنف', 'Item')}</th><th class="num">${t('الكمية', 'Qty')}</th><th class="num">${t('المبلغ', 'Amount')}</th></tr></thead>
          <tbody><tr><td>${t('طماطم', 'Tomatoes')}</td><td class="num">2</td><td class="num">25.00</td></tr>
            <tr><td>${t('لبن', 'Milk')}</td><td class="num">1</td><td class="num">38.00</td></tr>
            <tr class="total"><td>${t('الإجمالي', 'Total')}</td><td class="num"></td><td class="num">63.00</td></tr></tbody></table>
      </div>
      <div class="keypad">${['7', '8', '9', '4', '5', '6', '1', '2', '3', '.', '0'].map((k) => html`<button>${k}</button>`)}<button class="ok" aria-label="OK">${icon('check', 24)}</button></div>
      <div class="paygrid" style="margin:12px 0">${([['money', 'كاش', 'Cash'], ['card', 'فيزا', 'Card'], ['wallet', 'محفظة', 'Wallet'], ['credit', 'آجل', 'Credit'], ['pay', 'مقسّم', 'Split']] as const).map(([name, ar, english]) => html`<button class="btn2">${icon(name)}${t(ar, english)}</button>`)}</div>
      <button class="btn xl">${icon('pay', 26)}${t('ادفع 63.00', 'Pay 63.00')}</button>
    </aside>
    <button class="cartbar"><span>${t('3 أصناف', '3 items')}</span><span class="num">63.00</span></button>
  </div>`;

const basics = () => html`
  <h2 class="grad" style="font-size:1.6rem">${t('مساء الخير، المبيعات ماشية كويس', 'Good evening, sales are going well')}</h2>
  <div class="kpis">
    <div class="kpi"><div class="label">${t('مبيعات النهارده', "Today's sales")}</div><div class="value pos">12,480.50</div><div class="note">${t('٣٤ فاتورة', '34 sales')}</div></div>
    <div class="kpi"><div class="label">${t('صافي الربح', 'Net profit')}</div><div class="value neg">-1,250.00</div><div class="note">${t('بعد المصروفات', 'After expenses')}</div></div>
    <div class="kpi"><div class="label">${t('أصناف قربت تخلص', 'Running low')}</div><div class="value warn">7</div><div class="note">${t('اطلبها النهارده', 'Order today')}</div></div>
  </div>
  <div class="atiles">
    <button class="atile">${icon('sell', 30)}<span class="title">${t('بيع جديد', 'New sale')}</span><span class="note">${t('امسح وادفع في ثواني', 'Scan and pay in seconds')}</span></button>
    <button class="atile">${icon('buy', 30)}<span class="title">${t('استلام بضاعة', 'Goods in')}</span><span class="note">${t('من المورد للرف', 'From supplier to shelf')}</span></button>
    <button class="atile">${icon('reports', 30)}<span class="title">${t('التقارير', 'Reports')}</span><span class="note">${t('الربح والمخزون', 'Profit and stock')}</span></button>
  </div>
  <div class="card pad">
    <h2>${t('أزرار وعلامات', 'Buttons and tags')}</h2>
    <p style="display:flex;flex-wrap:wrap;gap:8px;align-items:center">
      <button class="btn">${icon('check')}${t('احفظ', 'Save')}</button>
      <button class="btn wa">WhatsApp</button>
      <button class="btn2">${icon('back')}${t('رجوع', 'Back')}</button>
      <button class="btn2 sm">${t('صغير', 'Small')}</button>
      <button class="btn" disabled>${t('مقفول', 'Disabled')}</button>
    </p>
    <p style="display:flex;flex-wrap:wrap;gap:8px;align-items:center">
      <span class="tag">${t('مسودة', 'Draft')}</span><span class="tag good">${t('مدفوع', 'Paid')}</span><span class="tag warnt">${t('آجل', 'On credit')}</span>
      <span class="pill"><i class="dot"></i>${t('بدون وردية', 'No shift')}</span><span class="pill warnt"><i class="dot"></i>${t('قرب يخلص', 'Soon')}</span>
    </p>
    <label for="g-name">${t('اسم الصنف', 'Product name')}</label><input id="g-name" value=${t('سكر ١ كيلو', 'Sugar 1 kg')}>
    <label for="g-kind">${t('النوع', 'Kind')}</label><select id="g-kind"><option>${t('مصروف', 'Expense')}</option><option>${t('فاتورة', 'Invoice')}</option></select>
    <label><input type="checkbox" checked> ${t('الكاشير يقدر يختار سعر الجملة', 'Cashier may choose the wholesale price')}</label>
    <p style="margin-top:10px">${t('كود الجهاز', 'Device code')}: <code>QV-7F3A-91C2</code></p>
  </div>`;

const ROWS: [string, string, string, string, string][] = [
  ['2026-12-01', 'فاتورة بيع', 'Sale', '1,250.00', ''],
  ['2026-12-02', 'مصروف إيجار', 'Rent expense', '', '8,000.00'],
  ['2026-12-03', 'تحصيل من عميل', 'Customer payment', '640.50', ''],
];

const books = () => html`
  <div class="card pad">
    <h2>${t('حركة الخزنة', 'Cash movements')}</h2>
    <div class="tablewrap"><table class="rt">
      <thead><tr><th>${t('التاريخ', 'Date')}</th><th>${t('البيان', 'Text')}</th><th class="num">${t('داخل', 'In')}</th><th class="num">${t('خارج', 'Out')}</th></tr></thead>
      <tbody>${ROWS.map(([day, ar, english, cashIn, cashOut]) => html`<tr class="click">
        <td data-l=${t('التاريخ', 'Date')}>${day}</td><td data-l=${t('البيان', 'Text')}>${t(ar, english)}</td>
        <td class="num" data-l=${t('داخل', 'In')}>${cashIn}</td><td class="num" data-l=${t('خارج', 'Out')}>${cashOut}</td></tr>`)}
        <tr class="total"><td data-l="">${t('الإجمالي', 'Total')}</td><td data-l=""></td><td class="num" data-l=${t('داخل', 'In')}>1,890.50</td><td class="num" data-l=${t('خارج', 'Out')}>8,000.00</td></tr>
      </tbody></table></div>
  </div>
  <div class="finding red"><span class="tag level">${t('خطر', 'High')}</span><div><b>${t('الخزنة بالسالب يوم 2 ديسمبر', 'Cash went negative on 2 December')}</b><div class="mute">${t('اتصرف أكتر من اللي في الدرج', 'More was paid out than the drawer held')}</div></div></div>
  <div class="finding gold"><span class="tag level">${t('انتباه', 'Check')}</span><div><b>${t('مصروف متكرر ما اتسجلش', 'A recurring expense was not recorded')}</b></div></div>
  <div class="finding"><span class="tag level">${t('معلومة', 'Note')}</span><div>${t('كل القيود متزنة', 'Every entry balances')}</div></div>
  <div class="board">${[t('جديد', 'New'), t('اتوافق', 'Approved'), t('اتطلب', 'Ordered')].map((column) => html`<div class="card pad"><h3>${column}</h3><span class="tag">PR-12</span></div>`)}</div>`;

// Made-up patterns: the tiles show how a code sits on its paper, not a real code.
const finder = (x: number, y: number) => svg`<path d=${`M${x} ${y}h7v7h-7z M${x + 1} ${y + 1}v5h5v-5z M${x + 2} ${y + 2}h3v3h-3z`} fill-rule="evenodd"/>`;
const qr = () => html`<div class="qrbox"><svg viewBox="0 0 21 21" shape-rendering="crispEdges" aria-hidden="true">
  ${finder(0, 0)}${finder(14, 0)}${finder(0, 14)}
  ${Array.from({ length: 21 * 21 }, (_, i) => [i % 21, Math.floor(i / 21)])
    .filter(([x, y]) => (x > 7 || y > 7) && (x < 13 || y > 7) && (x > 7 || y < 13) && (x * x + 3 * y + x * y) % 5 < 2)
    .map(([x, y]) => svg`<rect x=${x} y=${y} width="1" height="1"/>`)}
</svg></div>`;
const bars = () => html`<svg viewBox="0 0 95 30" aria-hidden="true">${Array.from({ length: 30 }, (_, i) => svg`<rect x=${i * 3 + 2} width=${(i * 5) % 3 === 0 ? 2 : 1} height="30"/>`)}</svg>`;

const paper = () => html`
  <div class="receipt">
    <div style="text-align:center"><b>${t('سوبر ماركت النور', 'Al Nour market')}</b><div>2026-12-14 · #1042</div></div>
    <hr>
    <table><tbody>
      <tr><td>${t('طماطم × 2', 'Tomatoes × 2')}</td><td class="num">25.00</td></tr>
      <tr><td>${t('لبن × 1', 'Milk × 1')}</td><td class="num">38.00</td></tr>
      <tr class="total"><td>${t('الإجمالي', 'Total')}</td><td class="num">63.00</td></tr>
    </tbody></table>
    <hr><div style="text-align:center">${t('شكراً لزيارتك', 'Thank you')}</div>
  </div>
  <div class="labels">${['سكر', 'أرز', 'زيت'].map((name, i) => html`<div class="label"><b>${t(name, ['Sugar', 'Rice', 'Oil'][i]!)}</b>${bars()}<div class="num">62220000${i}1234</div></div>`)}</div>
  <div class="staffcard" style="margin-top:14px">
    <h3>${t('منى — كاشير', 'Mona — Cashier')}</h3>
    ${qr()}
    <div class="mute">${t('امسح الكود عشان تدخل', 'Scan the code to sign in')}</div>
  </div>
  <div class="camview noprint" style="height:160px;max-width:360px;margin-bottom:14px"><div class="scanline"></div></div>
  <div class="card pad noprint">
    <h2>${t('الأيقونات', 'Icons')}</h2>
    <div style="display:flex;flex-wrap:wrap;gap:14px">${ICON_NAMES.map((name) => html`<span class="tag" title=${name}>${icon(name)}${name}</span>`)}</div>
  </div>`;

const settings = () => html`
  ${['الشبكة', 'الإصدار والتحديث', 'حساب المالك', 'الإعدادات العامة', 'الموظفين', 'النسخ الاحتياطي'].map((title, i) => html`
    <div class="card pad"><h2>${t(title, ['Network', 'Version and updates', 'Owner account', 'General settings', 'Staff', 'Backups'][i]!)}</h2>
      ${Array.from({ length: 1 + (i % 3) }, () => html`<label>${t('اسم المحل (على الإيصال)', 'Shop name (on the receipt)')}</label><input>`)}
      <p style="margin-top:12px"><button class="btn2">${t('احفظ', 'Save')}</button></p></div>`)}`;

document.documentElement.dataset.theme = query.get('theme') === 'light' ? 'light' : 'dark';
document.documentElement.lang = en ? 'en' : 'ar';
document.documentElement.dir = en ? 'ltr' : 'rtl';
const wide = query.get('page') === 'setup';
render(frame(wide ? settings() : html`${basics()}${sale()}${books()}${paper()}`, wide), document.getElementById('app')!);
const toast = document.getElementById('toast')!;
toast.textContent = query.get('toast') === 'err' ? t('المساحة على الجهاز مش كفاية — العملية ما اتحفظتش', 'Device storage is full — not saved') : t('اتحفظ', 'Saved');
toast.className = query.get('toast') === 'err' ? 'show err' : 'show';
document.body.dataset.ready = 'yes';
