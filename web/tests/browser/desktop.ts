// The desktop program under a virtual display inside a network namespace,
// its page driven line by line (host/main/tests/page_driver): each call
// runs a function body in the page and resolves with its JSON answer.
// SIGKILL takes the whole program down at once, as a pulled plug does.
import { spawn } from 'node:child_process';
import type { ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { expect } from '@playwright/test';
import { NATIVE, ROOT, WINDOW_SANITIZER_ENV } from './native-tree.ts';
import { OWNER } from './steps.ts';

const DRIVER = path.join(NATIVE, 'host', 'main', 'tests', 'page_driver');
const UNDER_WINDOW_MANAGER = path.join(ROOT, 'host', 'main', 'tests', 'under-window-manager.sh');

export const CAPTAIN_MODE = 'الجهاز ده هو القبطان — بيختم عمليات كل أجهزة المحل';
export const MEMBER_MODE = 'الجهاز ده عضو في شبكة المحل — القبطان هو اللي بيختم عملياته';

export class Desktop {
  private program?: ChildProcess;
  private answers: ((line: string) => void)[] = [];

  constructor(
    private readonly namespace: string,
    private readonly home: string,
  ) {}

  start(): void {
    if (!existsSync(DRIVER)) throw new Error(`no ${DRIVER}: run scripts/build hub`);
    const program = spawn('ip', ['netns', 'exec', this.namespace, 'xvfb-run', '-a', '-s', '-screen 0 1400x1000x24', UNDER_WINDOW_MANAGER, DRIVER], {
      env: { ...process.env, ...WINDOW_SANITIZER_ENV, HOME: this.home, XDG_DATA_HOME: path.join(this.home, 'data'), XDG_STATE_HOME: path.join(this.home, 'state') },
      stdio: ['pipe', 'pipe', 'ignore'],
      detached: true,
    });
    createInterface({ input: program.stdout! }).on('line', (line) => {
      // Only answers are JSON; anything else the program says is not for us.
      if (/^["[{\dntf-]/.test(line)) this.answers.shift()?.(line);
    });
    this.program = program;
  }

  kill(): void {
    if (this.program?.pid) process.kill(-this.program.pid, 'SIGKILL');
    this.program = undefined;
    this.answers = [];
  }

  run<T = unknown>(body: string): Promise<T> {
    return new Promise((resolve) => {
      this.answers.push((line) => resolve(JSON.parse(line) as T));
      this.program!.stdin!.write(`${body.replace(/\n/g, ' ')}\n`);
    });
  }

  // Until the page answers `check` with true (it may still be loading).
  async until(check: string, timeout = 60_000): Promise<void> {
    try {
      await expect.poll(() => this.run(`return Boolean(${check})`), { timeout, intervals: [500] }).toBe(true);
    } catch (e) {
      const shown = await this.run<string>("return document.body.innerText.slice(0, 600) + ' | ' + (document.querySelector('#toast')?.textContent ?? '')");
      throw new Error(`${check} never held; the page shows: ${shown}`, { cause: e });
    }
  }

  click(selector: string): Promise<unknown> {
    return this.run(`document.querySelector(${JSON.stringify(selector)}).click()`);
  }

  fill(selector: string, value: string): Promise<unknown> {
    return this.run(`const el = document.querySelector(${JSON.stringify(selector)}); el.value = ${JSON.stringify(value)}; el.dispatchEvent(new Event('input', { bubbles: true })); el.dispatchEvent(new Event('change', { bubbles: true }))`);
  }

  press(selector: string, key: string): Promise<unknown> {
    return this.run(`document.querySelector(${JSON.stringify(selector)}).dispatchEvent(new KeyboardEvent('keydown', { key: ${JSON.stringify(key)}, bubbles: true }))`);
  }

  text(selector: string): Promise<string> {
    return this.run(`return document.querySelector(${JSON.stringify(selector)})?.textContent?.trim() ?? ''`);
  }

  // The owner's account on a new PC, then the first-run question.
  async enterAsNewOwner(): Promise<void> {
    await this.until("document.querySelector('[data-testid=owner-create]')");
    // A click while the page still starts up is lost: the form is sent
    // again until the page moves on.
    await expect(async () => {
      await this.run(`if (document.querySelector('[data-testid=owner-create]')) {
        for (const [id, value] of ${JSON.stringify([['ouser', OWNER.user], ['opass', OWNER.password], ['opass2', OWNER.password]])}) document.getElementById(id).value = value;
        document.querySelector('[data-a=setOwner]').click(); }`);
      // The question shows only on a ledger still empty.
      await this.until("document.querySelector('[data-testid=start], .frame')", 10_000);
    }).toPass({ timeout: 60_000 });
    if (await this.run("return Boolean(document.querySelector('[data-testid=start]'))")) {
      await this.click('[data-trade=grocery]');
      await this.until("document.querySelector('[data-a=tradeSave]')");
      await this.click('[data-a=tradeSave]');
    }
    await this.until("document.querySelector('.frame')");
  }

  // Through the side bar, opening the group that holds the section.
  open(section: string): Promise<unknown> {
    return this.run(`const b = document.querySelector('.nav[data-go=${section}]'); b.closest('details')?.setAttribute('open', ''); b.click()`);
  }
}
