// Plays the browser build in Debian's headless Chromium, as a player would: the page from the
// local server, the intro skipped with Space, day 1 waited for, the upper tower picture clicked.
// Screenshots show the sun, the panel and the build window; any error in the browser's console
// fails the test. Usage: node play_in_browser.mjs SITE_FOLDER SCREENSHOT_FOLDER
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
    console.error('usage: node play_in_browser.mjs SITE_FOLDER SCREENSHOT_FOLDER');
    process.exit(2);
}

const failures = [];
let passed = 0;
function check(name, ok, detail = '') {
    if (ok) passed += 1;
    else failures.push(`${name}${detail ? ': ' + detail : ''}`);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
}

// The same small static server as ./play --web, on a free port of the loopback address.
function startServer() {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
        { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((resolve, reject) => {
        server.on('error', reject);
        server.stdout.on('data', (chunk) => {
            const port = /port (\d+)/.exec(chunk.toString());
            if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
        });
        setTimeout(() => reject(new Error('the server did not start')), 10000);
    });
}

// Pixels of a screenshot, read back in the page (it has a canvas at hand, node has no PNG decoder).
async function pixelsOf(page, png) {
    return page.evaluate(async (data) => {
        const picture = new Image();
        picture.src = 'data:image/png;base64,' + data;
        await picture.decode();
        const canvas = document.createElement('canvas');
        canvas.width = picture.width;
        canvas.height = picture.height;
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        return { width: picture.width, data: Array.from(context.getImageData(0, 0, picture.width, picture.height).data) };
    }, png.toString('base64'));
}

// The colour at a layout position: the page shows the game's 1024 x 768 at 1:1.
const at = (shot, x, y) => shot.data.slice((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3);
const brightness = ([r, g, b]) => (r + g + b) / 3;
const isYellow = ([r, g, b]) => r > 200 && g > 200 && b < 60;
// The share of a rectangle's pixels that are sun-coloured: bright, red above blue.
function sunShare(shot, left, top, right, bottom) {
    let sunny = 0;
    for (let y = top; y < bottom; ++y)
        for (let x = left; x < right; ++x) {
            const [r, g, b] = at(shot, x, y);
            if (r > 150 && r > b + 40) ++sunny;
        }
    return sunny / ((right - left) * (bottom - top));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function shoot(page, name) {
    const png = await page.screenshot({ path: join(shots, `web-${name}.png`) });
    return pixelsOf(page, png);
}
// Screenshots until one passes, for at most `seconds`; the last one taken is returned.
async function shootUntil(page, name, seconds, passes) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const shot = await shoot(page, name);
        if (passes(shot) || Date.now() > end) return shot;
        await sleep(500);
    }
}

// Everything the page said, kept beside the screenshots.
const consoleLog = [];
const profile = mkdtempSync(join(tmpdir(), 'corvantis-chromium-'));
const { server, url } = await startServer();
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // WebGL through SwiftShader (no GPU here); no sandbox as root; and none of the connections a
    // closed network refuses.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
        '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--autoplay-policy=no-user-gesture-required', '--window-size=1024,768'],
});
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    const consoleErrors = [];
    page.on('console', (message) => {
        consoleLog.push(`${message.type()}: ${message.text()}`);
        if (message.type() === 'error') consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => consoleErrors.push(String(error)));
    page.on('requestfailed', (request) => consoleErrors.push(`${request.url()}: ${request.failure()?.errorText}`));

    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 180000 });
    await page.mouse.move(512, 700);

    // The intro draws: its stars, logo or story scenes (which one depends on how long loading took).
    const lit = (shot) => {
        let bright = 0;
        for (let y = 0; y < 768; y += 2) for (let x = 0; x < 1024; x += 2) if (brightness(at(shot, x, y)) > 100) ++bright;
        return bright;
    };
    const intro = await shootUntil(page, 'intro', 60, (shot) => lit(shot) > 200);
    check('the intro draws', lit(intro) > 200, `${lit(intro)} bright pixels of a quarter`);
    check('the intro is not the game yet', brightness(at(intro, 922, 584)) < 100);

    // Space skips the intro; day 1 fades in with the panel and the level bar.
    await page.keyboard.press('Space');
    const day = await shootUntil(page, 'day1', 90,
        (shot) => brightness(at(shot, 922, 584)) > 100 && brightness(at(shot, 600, 750)) > 25);
    check('the panel shows', brightness(at(day, 922, 584)) > 100, `brightness ${brightness(at(day, 922, 584))}`);
    check('the level bar shows', brightness(at(day, 600, 750)) > 25, `brightness ${brightness(at(day, 600, 750))}`);
    const sun = sunShare(day, 392, 364, 432, 404);
    check('the sun shows in the middle', sun > 0.5, `${Math.round(sun * 100)}% sun-coloured`);

    // The upper tower picture: the build window opens, the picture framed in yellow.
    check('no tower picture is chosen yet', !isYellow(at(day, 841, 112)));
    // The first alien's card may come at any moment: a click while it shows only closes it, so a
    // click that did nothing is given again.
    async function clickUntil(x, y, name, seconds, passes) {
        let shot;
        for (let tries = 0; tries < 4; ++tries) {
            await page.mouse.click(x, y);
            shot = await shootUntil(page, name, seconds, passes);
            if (passes(shot)) break;
        }
        return shot;
    }
    const chosen = await clickUntil(925, 195, 'build-window', 20, (shot) => isYellow(at(shot, 841, 112)));
    check('the click opens the build window', isYellow(at(chosen, 841, 112)), `colour ${at(chosen, 841, 112)}`);

    // "Build": a tower on the chosen planet, paid for (the panel's credit line changes).
    const creditsChanged = (shot) => {
        let changed = 0;
        for (let y = 15; y < 33; ++y)
            for (let x = 924; x < 1000; ++x) if (String(at(shot, x, y)) !== String(at(chosen, x, y))) ++changed;
        return changed;
    };
    const built = await clickUntil(74, 151, 'tower-built', 5, (shot) => creditsChanged(shot) > 20);
    const changed = creditsChanged(built);
    check('building pays for a tower (the credits change)', changed > 20, `${changed} pixels changed`);

    // How fast day 1 runs in the page (told, not checked: it depends on the machine's load).
    const fps = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const count = () => {
            ++frames;
            if (performance.now() - start < 5000) requestAnimationFrame(count);
            else resolve(frames * 1000 / (performance.now() - start));
        };
        requestAnimationFrame(count);
    }));
    console.log(`day 1 in the page: ${fps.toFixed(1)} frames per second`);

    // The page's full-screen button on a wide screen: the page fills it and the canvas keeps 4:3 in
    // the middle, so that the box clicks are mapped to is the picture itself (a full-screen canvas
    // would fill the screen's box and letterbox its picture inside).
    await page.setViewport({ width: 1280, height: 720 });
    await page.click('#fullscreen');
    const box = await page.waitForFunction(() => document.fullscreenElement && (() => {
        const rect = document.getElementById('canvas').getBoundingClientRect();
        return { full: document.fullscreenElement === document.documentElement, x: rect.x, width: rect.width, height: rect.height };
    })(), { timeout: 10000 }).then((handle) => handle.jsonValue()).catch(() => null);
    check('the full-screen button puts the page on the screen with the canvas at 4:3',
        box && box.full && Math.abs(box.width - 960) < 2 && Math.abs(box.height - 720) < 2 && Math.abs(box.x - 160) < 2,
        JSON.stringify(box));
    await page.click('#fullscreen');
    check('the button takes the page off the screen again',
        await page.waitForFunction(() => !document.fullscreenElement, { timeout: 10000 }).then(() => true, () => false));

    check('no errors in the browser console', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
} finally {
    await browser.close();
    server.kill();
    writeFileSync(join(shots, 'web-console.log'), consoleLog.join('\n') + '\n');
    rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
