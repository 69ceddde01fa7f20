// Scanning with the camera at the till: each code read is added like a
// scanned one, with the video kept running until pressed again.
import type { ActionTable } from '../../model.ts';
import { holdCamera, releaseCamera } from '../../shell/camera-in-use.ts';
import { startCameraScan } from '../../shell/camera-scan.ts';
import { tr } from '../../shell/lang.ts';
import { addByCode } from './add.ts';

export const SALE_VIDEO = 'sale-video';

export const cameraActions: ActionTable = {
  async cam(app) {
    const sale = app.model.sale;
    if (sale.camera) {
      releaseCamera();
      return app.draw();
    }
    sale.camera = true;
    app.draw();
    const video = document.getElementById(SALE_VIDEO) as HTMLVideoElement;
    const started = await startCameraScan(
      video,
      (code) => {
        addByCode(app, code);
        app.draw();
      },
      { everyMs: 250 },
    );
    if (!started.ok) {
      sale.camera = false;
      app.toast(tr('الكاميرا مش متاحة', 'Camera is not available'), true);
      return app.draw();
    }
    if (!sale.camera || app.model.section !== 'sell' || app.model.idleLocked) return started.scan.stop();
    holdCamera(started.scan, () => (sale.camera = false));
  },
};
