// The phone as a barcode gun: pick where codes go, start the camera, and see
// each code as it is taken, above the picture so that a phone shows it
// without scrolling.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { releaseCamera, holdCamera } from '../../shell/camera-in-use.ts';
import { canScanVideo, startCameraScan } from '../../shell/camera-scan.ts';
import { icon } from '../../shell/icons.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Scanned } from './scan.ts';
import { takeScan } from './scan.ts';
import { chosenTarget, networked, scanTargets } from './targets.ts';

const VIDEO_ID = 'scanner-video';

function scannerPage(app: App): TemplateResult {
  const local = app.model.local;
  const targets = scanTargets(app);
  const chosen = chosenTarget(app, targets);
  const scanning = local.scanning === true;
  return html`<section class="card pad scanner" data-testid="scanner">
    <h2>${tr('الموبايل سكانر', 'Phone as scanner')}</h2>
    <p>${tr('الموبايل بيفضل عضو كامل في شبكة المحل، والوضع ده إضافة: الكاميرا تبقى مسدس باركود. وجّهها على الباركود، يطلع صوت السكانر، والصنف يظهر في نفس اللحظة على الجهاز اللي اخترته', 'The phone stays a full member of the shop network; this is an extra: its camera becomes a barcode gun. Point it at a barcode, hear the beep, and the item shows on the chosen device at once')}</p>
    <label for="scan-to">${tr('ابعت الباركود لـ', 'Send codes to')}</label>
    <select id="scan-to" data-a="scanTo">
      ${targets.map((t) => html`<option value=${t.device} ?selected=${t === chosen}>${t.title}</option>`)}
    </select>
    ${networked(app) ? nothing : html`<p class="mute hint">${tr('عشان الكود يروح لكمبيوتر تاني، اربط الموبايل بشبكة المحل الأول من الإعدادات', 'To send codes to another PC, join the shop network first in Settings')}</p>`}
    <div class="row">
      ${scanning
        ? html`<button class="btn2" data-a="scanStop">${tr('وقّف الكاميرا', 'Stop the camera')}</button>`
        : html`<button class="btn xl" data-a="scanStart">${icon('scan')}${tr('شغّل الكاميرا', 'Start the camera')}</button>`}
    </div>
    ${cameraOpens(app) ? nothing : typedCode()}
    ${scannedLine(app, local.scanned as Scanned | undefined)}
    <video id=${VIDEO_ID} class="scanner-video" ?hidden=${!scanning} muted playsinline aria-label=${tr('الكاميرا', 'The camera')}></video>
  </section>`;
}

// A phone on the shop's plain-http network has no camera: its codes are typed.
const cameraOpens = (app: App): boolean => canScanVideo() && app.model.local.cameraFailed !== true;

function typedCode(): TemplateResult {
  return html`<p class="mute hint" data-testid="camera-unavailable">${tr('الكاميرا مش متاحة', 'Camera is not available')}</p>
    <div class="row">
      <input id="scan-code" class="scan" autocomplete="off" enterkeyhint="send"
        placeholder=${tr('اكتب الباركود', 'Type the barcode')} aria-label=${tr('اكتب الباركود', 'Type the barcode')} />
      <button class="btn2" data-a="scanTyped">${tr('ابعت', 'Send')}</button>
    </div>`;
}

function scannedLine(app: App, scanned: Scanned | undefined): TemplateResult {
  const known = scanned?.name !== undefined;
  return html`<p class="scanned" aria-live="polite" data-testid="scanned">${scanned
    ? html`<span class=${known ? 'mark good' : 'mark warnt'} aria-hidden="true">${known ? '✓' : '?'}</span>
        <b class=${known ? '' : 'code'} dir="auto">${known ? scanned.name : scanned.code}</b>${scanned.here
          ? html`<span data-testid="sale-lines">· ${fill(tr('في الفاتورة {n} صنف', '{n} lines in the sale'), { n: app.model.sale.cart.length })}</span>`
          : nothing}`
    : nothing}</p>`;
}

export const scannerActions: ActionTable = {
  scanTo(app, el) {
    app.model.local.scanTo = (el as HTMLSelectElement).value;
  },
  async scanStart(app) {
    const local = app.model.local;
    if (local.scanning) return;
    // The video shows before the camera opens: a hidden one would give no frames to read.
    local.scanning = true;
    app.draw();
    const video = document.getElementById(VIDEO_ID) as HTMLVideoElement;
    const started = await startCameraScan(video, (code) => takeScan(app, code), { everyMs: 160, idealWidth: 1280, maxWidth: 960 });
    if (!started.ok) {
      local.scanning = false;
      local.cameraFailed = true;
      return app.toast(tr('الكاميرا مش متاحة — اسمح للبرنامج بالكاميرا', 'The camera is not available — allow camera access'), true);
    }
    // Asking for the camera can take a while: the user may have stopped,
    // left the page or been locked out meanwhile.
    if (!local.scanning || app.model.local !== local || app.model.idleLocked) return started.scan.stop();
    holdCamera(started.scan, () => (local.scanning = false));
  },
  scanTyped(app) {
    const input = document.getElementById('scan-code') as HTMLInputElement | null;
    const code = input?.value.trim() ?? '';
    if (!input || !code) return;
    input.value = '';
    app.model.focus = { id: 'scan-code', value: '' };
    takeScan(app, code);
  },
  scanStop(app) {
    app.model.local.scanning = false;
    releaseCamera();
  },
};

export const scannerScreen: Screen = { view: scannerPage, actions: scannerActions, enter: { 'scan-code': 'scanTyped' } };
