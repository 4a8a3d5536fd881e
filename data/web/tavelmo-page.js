// The page around the program: it loads the program with its window font, passes it the text
// that Qt's browser platform leaves out (what an input method composes, the number pad's keys),
// shows the end of the program, and makes the site work offline after the first visit.
'use strict';

(() => {
  const FONT = 'fonts/tavelmo-gothic.ttf';
  const canvas = document.getElementById('screen');
  const state = { module: null, textBox: false, composing: false };

  function show(id, shown) { document.getElementById(id).hidden = !shown; }

  // What the program is doing, for the page's own look and for anyone watching it: loading,
  // running, ended or failed.
  function setProgramState(name) { document.body.dataset.program = name; }

  // The page never stays blank: what went wrong, in Japanese, what to try, and a button that
  // loads the page again.
  function fail(text, advice = []) {
    setProgramState('failed');
    document.getElementById('loading-text').textContent = text;
    const list = document.getElementById('advice');
    list.replaceChildren(...advice.map((line) => Object.assign(document.createElement('li'), { textContent: line })));
    list.hidden = advice.length === 0;
    show('reload-line', true);
    show('loading', true);
    canvas.hidden = true;
    document.body.classList.remove('pad-shown');
  }
  document.getElementById('reload').addEventListener('click', () => location.reload());

  // Qt draws the window through WebGL; without it the canvas stays white.
  const WEBGL_ADVICE = [
    'ブラウザーの設定で「ハードウェア アクセラレーション」(グラフィック アクセラレーション) をオンにして、ブラウザーを起動し直して下さい。',
    'ブラウザーを新しい版にするか、別のブラウザー (Chrome、Edge、Firefox、Safari) で開いて下さい。',
    '学校の端末では、先生か管理者の方に WebGL を使えるようにしてもらって下さい。',
  ];
  function webglAvailable() {
    const probe = document.createElement('canvas');
    try {
      return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  // A context the browser takes away (an iPad does with a page left in the background) is not
  // given back to Qt 6.4, which keeps its textures in it: the page says so instead of going blank.
  canvas.addEventListener('webglcontextlost', () => {
    if (document.body.dataset.program === 'ended')
      return;
    fail('画面を描けなくなりました (WebGL が止まりました)。読み込み直して下さい。解いていたシートは消えます。', WEBGL_ADVICE.slice(0, 2));
  });

  function call(name, ...args) {
    if (state.module && state.module[name])
      state.module[name](...args);
  }

  // The program keeps what the user did when the page goes: a tab closed, reloaded or put away
  // (an iPad may drop a page in the background without telling it again).
  window.addEventListener('pagehide', () => call('tavelmoPageHidden'));
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden')
      call('tavelmoPageHidden');
  });

  // --- Text from input methods -------------------------------------------------------------
  // Qt reads key presses on the canvas and nothing else, and a canvas takes no composed text.
  // While an answer box (or the name box) has Qt's focus, this field over the box has the
  // browser's: what an input method composes in it goes to the box as the desktop's input
  // method sends it (preedit, then commit), and every other key goes on to the canvas as if
  // pressed there.
  const typing = document.createElement('input');
  typing.type = 'text';
  typing.id = 'typing';
  typing.autocomplete = 'off';
  typing.spellcheck = false;
  typing.setAttribute('autocapitalize', 'off');
  typing.tabIndex = -1;
  typing.hidden = true;
  document.body.appendChild(typing);

  function commitTyped() {
    const text = typing.value;
    typing.value = '';
    call('tavelmoCommitText', text);
  }

  typing.addEventListener('compositionstart', () => { state.composing = true; });
  typing.addEventListener('compositionupdate', (e) => call('tavelmoComposeText', e.data || ''));
  typing.addEventListener('compositionend', () => { state.composing = false; commitTyped(); });
  // Text that arrives without composing: a touch keyboard's keys, or a digit that an input
  // method held and let go.
  typing.addEventListener('input', (e) => {
    if (!e.isComposing && !state.composing && typing.value)
      commitTyped();
  });

  // A paste while a box has the focus goes to the box whole, lines and all. Taken before Qt's
  // own listener of pastes (on the document, in Chromium) and before the field, either of which
  // would paste it a second time, the field on one line.
  window.addEventListener('paste', (e) => {
    if (e.target !== typing)
      return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (state.textBox && e.clipboardData)
      call('tavelmoPasteText', e.clipboardData.getData('text/plain'));
  }, true);

  // A key pressed while composing belongs to the input method (the Enter that commits must
  // not grade the answer); any other goes to the canvas, and what Qt takes is taken from here.
  function passKey(e) {
    if (e.isComposing || state.composing || e.keyCode === 229)
      return;
    const copy = new KeyboardEvent(e.type, {
      key: e.key, code: e.code, location: e.location, repeat: e.repeat, keyCode: e.keyCode, which: e.which,
      charCode: e.charCode, ctrlKey: e.ctrlKey, shiftKey: e.shiftKey, altKey: e.altKey, metaKey: e.metaKey,
      bubbles: true, cancelable: true,
    });
    if (!canvas.dispatchEvent(copy))
      e.preventDefault();
  }
  typing.addEventListener('keydown', passKey);
  typing.addEventListener('keyup', passKey);

  // A click on the canvas gives it the browser's focus; the field takes it back while a box
  // that takes text has Qt's focus.
  canvas.addEventListener('focus', () => {
    if (state.textBox)
      typing.focus({ preventScroll: true });
  });

  // Called by the program (system_wasm.cpp) whenever Qt's focus moves: the box's place is in
  // the canvas's pixels, and `name` what a screen reader is to say for the focused widget
  // ("答え 3＋5＝"), given to the field or, for any other widget, to the canvas.
  function textBoxFocused(isTextBox, digits, x, y, width, height, name) {
    state.textBox = isTextBox;
    if (isTextBox)
      typing.setAttribute('aria-label', name || '');
    else
      canvas.setAttribute('aria-label', name || document.title);
    setTimeout(fillPad);
    if (!isTextBox) {
      // The canvas first: a hidden field that still had the focus would leave it to the page.
      if (document.activeElement === typing)
        canvas.focus({ preventScroll: true });
      typing.hidden = true;
      return;
    }
    typing.hidden = false;
    const screen = canvas.getBoundingClientRect();
    typing.inputMode = digits ? 'numeric' : 'text';
    Object.assign(typing.style, {
      left: screen.left + x + 'px', top: screen.top + y + 'px', width: width + 'px', height: height + 'px',
    });
    if (document.activeElement !== typing)
      typing.focus({ preventScroll: true });
  }

  // --- A screen reader -----------------------------------------------------------------------
  // Qt 6.4 shows the browser none of its widgets. What the program says to Orca on the desktop
  // after an action (the next problem, a correction, the score) comes here, into the page's
  // polite live region; the same sentence twice (a problem asked again) is still a change. It
  // is said a moment after the focus move of the same action, which a screen reader speaks first
  // and which would otherwise cut the sentence off (the end of a drill moves the focus away
  // from the answer box as it says the score).
  const spoken = document.getElementById('spoken');
  let saying = null;
  function say(text) {
    clearTimeout(saying);
    saying = setTimeout(() => {
      spoken.textContent = spoken.textContent === text ? text + '\u00a0' : text;
    }, 150);
  }

  // --- The pad -------------------------------------------------------------------------------
  // Shown where a finger is the pointer (an iPad without its keyboard). While a box takes text,
  // its digits type into it as the keyboard's do; while none does, the window's type and level
  // buttons, some 2 mm high on the canvas, are offered as keys a finger wide; the menu's items
  // always are. The canvas draws the window as ever.
  const pad = document.getElementById('pad');
  const choiceKeys = document.getElementById('choices');
  const menuKeys = document.getElementById('menu-keys');
  const touch = window.matchMedia('(any-pointer: coarse)');
  const padShown = () => touch.matches && !canvas.hidden && document.body.dataset.program !== 'ended';
  pad.addEventListener('mousedown', (e) => e.preventDefault());  // the focus stays where it is
  pad.addEventListener('click', (e) => {
    const key = e.target.closest('button');
    if (!key)
      return;
    if (key.dataset.key)
      call('tavelmoPressKey', key.dataset.key);
    else if (key.dataset.choice) {
      call('tavelmoChoose', key.dataset.choice);
      // A choice that moves no focus (the type before its level) changes the keys all the same.
      fillPad();
    }
  });

  // The keys read as the window does: a level is "レベル 1", and the fifth type is captioned
  // "余り付き" with "割り算" under it in a label of its own.
  const GROUP_PREFIX = { optLevel: 'レベル ' };
  const KEY_TEXT = { optTyp_5: '余り付き 割り算' };
  function choiceButton(choice) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.dataset.choice = choice.key;
    button.dataset.group = choice.group;
    button.textContent = KEY_TEXT[choice.key] || (GROUP_PREFIX[choice.group] || '') + choice.text;
    if (choice.group !== 'menu')
      button.setAttribute('aria-pressed', String(Boolean(choice.checked)));
    return button;
  }

  // The keys for where the program is now; called whenever Qt's focus moves.
  function fillPad() {
    if (!padShown() || !state.module || !state.module.tavelmoChoices || document.body.dataset.program !== 'running')
      return;
    const all = [];
    const list = state.module.tavelmoChoices();
    for (let i = 0; i < list.length; ++i)
      all.push(list[i]);
    document.getElementById('digits').hidden = !state.textBox;
    choiceKeys.hidden = state.textBox;
    choiceKeys.replaceChildren(...(state.textBox ? [] : all.filter((c) => c.group !== 'menu').map(choiceButton)));
    menuKeys.replaceChildren(...all.filter((c) => c.group === 'menu').map(choiceButton));
  }

  // The answer, remainder and name boxes are smaller than a fingertip on a tablet's glass: a
  // tap that misses them but lands within a finger's reach of one (48 CSS pixels across, the
  // box in its middle), and on no option button, chooses that box as a tap on it would.
  const FINGER_PX = 48;
  const TEXT_BOXES = ['txtK', 'txtA', 'txtName'];
  const within = (x, y, c, grow = 0) =>
    x >= c.x - grow && x <= c.x + c.width + grow && y >= c.y - grow && y <= c.y + c.height + grow;
  function boxInReach(x, y) {
    const shown = controls();
    if (shown.some((c) => c.name !== c.window && (TEXT_BOXES.includes(c.name) || c.name.startsWith('opt')) && within(x, y, c)))
      return null;
    const reach = (c) => {
      const grow = Math.max(0, (FINGER_PX - Math.min(c.width, c.height)) / 2);
      return within(x, y, c, grow);
    };
    return shown.find((c) => TEXT_BOXES.includes(c.name) && c.width > 0 && c.enabled !== false && reach(c)) || null;
  }
  canvas.addEventListener('touchend', (e) => {
    const t = e.changedTouches[0];
    const box = t && boxInReach(t.clientX, t.clientY);
    if (box)
      call('tavelmoChoose', box.name);
  });

  function placePad() {
    document.body.classList.toggle('pad-shown', padShown());
    fillPad();
  }
  touch.addEventListener('change', placePad);

  // --- Files to read ------------------------------------------------------------------------
  // Called by the program (browser_platform.cpp) for a file to read, such as a names list: the
  // browser's file picker, then the file's bytes up to `limit` handed over. A picker the user
  // cancels says nothing, as browsers tell nobody.
  function chooseFile(accept, limit) {
    const old = document.getElementById('file-picker');
    if (old)
      old.remove();
    const picker = document.createElement('input');
    picker.type = 'file';
    picker.id = 'file-picker';
    picker.accept = accept;
    picker.hidden = true;
    picker.addEventListener('change', () => {
      const file = picker.files[0];
      picker.remove();
      if (!file)
        return;
      file.slice(0, limit).arrayBuffer()
        .then((bytes) => new Uint8Array(bytes), () => null)
        .then((bytes) => state.module && state.module.tavelmoFileRead(file.name, bytes));
    });
    document.body.appendChild(picker);
    picker.click();
  }

  // --- The end -------------------------------------------------------------------------------
  // Called by the program as it ends, with the text of any message box still open.
  function ended(messages) {
    setProgramState('ended');
    canvas.remove();
    document.body.classList.remove('pad-shown');
    document.getElementById('ended-messages').textContent = messages;
    show('ended', true);
  }
  document.getElementById('restart').addEventListener('click', () => location.reload());
  // Ending the program unwinds it with a throw that reaches the browser; it is no error.
  // A WebGL context that Qt could not get after all shows as its drawing failing.
  window.addEventListener('error', (e) => {
    if (e.error && e.error.name === 'ExitStatus')
      e.preventDefault();
    else if (/GLctx|getParameter/.test(e.message || '') && document.body.dataset.program !== 'ended')
      fail('このブラウザーでは画面を描けません (WebGL が使えません)。', WEBGL_ADVICE);
  });

  // --- For whoever drives the page ----------------------------------------------------------
  // Where the program's named controls are now, in the page's pixels ({name, window, x, y,
  // width, height}; a message box is "messageBox"), and the text of the message boxes open: a
  // test clicks and reads by name, with no copy of the windows' layouts.
  function controls() {
    if (!state.module || !state.module.tavelmoControls || document.body.dataset.program !== 'running')
      return [];
    const screen = canvas.getBoundingClientRect();
    const list = state.module.tavelmoControls();
    const all = [];
    for (let i = 0; i < list.length; ++i)
      all.push(Object.assign({}, list[i], { x: screen.left + list[i].x, y: screen.top + list[i].y }));
    return all;
  }
  function messages() {
    return state.module && state.module.tavelmoMessages && document.body.dataset.program === 'running'
      ? state.module.tavelmoMessages() : '';
  }

  window.tavelmoPage = { textBoxFocused, say, chooseFile, ended, controls, messages };

  // --- Loading -------------------------------------------------------------------------------
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src));
      document.body.appendChild(script);
    });
  }

  function fetchOk(url) {
    return fetch(url).then((response) => {
      if (!response.ok)
        throw new Error(url + ': ' + response.status);
      return response;
    });
  }

  // Compiled while it downloads where the server names its type; otherwise after.
  function compileProgram() {
    return WebAssembly.compileStreaming(fetchOk('tavelmo.wasm'))
      .catch(() => fetchOk('tavelmo.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
  }

  // index.html?worksheets opens the worksheet window and index.html?record the record window,
  // as their own launchers do on the desktop; the link to the window shown leads to the drill.
  const OTHER_WINDOWS = {
    worksheets: { title: '@TAVELMO_WORKSHEETS_TITLE@', argument: '--worksheet-window' },
    record: { title: '@TAVELMO_RECORD_TITLE@', argument: '--record-window' },
  };
  const query = new URLSearchParams(location.search);
  const shownWindow = Object.keys(OTHER_WINDOWS).find((name) => query.has(name));
  if (shownWindow) {
    document.title = OTHER_WINDOWS[shownWindow].title;
    for (const link of document.querySelectorAll(`a.other-window[data-window="${shownWindow}"]`)) {
      link.href = 'index.html';
      link.textContent = '計算ドリル (drill)';
    }
  }

  // --- The browser's own questions --------------------------------------------------------
  // Qt asks the browser about the clipboard's permissions as it starts and never looks at the
  // answer; Safari refuses those names with an error nobody catches. They are answered as
  // "ask first", which is what a browser that knows them says at first.
  if (navigator.permissions && typeof navigator.permissions.query === 'function') {
    const query = navigator.permissions.query.bind(navigator.permissions);
    const undecided = () => ({ name: '', state: 'prompt', onchange: null, addEventListener() {}, removeEventListener() {} });
    navigator.permissions.query = (descriptor) => {
      try {
        return query(descriptor).catch(undecided);
      } catch (e) {
        return Promise.resolve(undecided());
      }
    };
  }

  // The worksheet window's settings (and the child's work) live in the site's storage, which a
  // browser may clear when space runs short, and Safari after seven days without a visit unless
  // the site is on the Home Screen. Once the child has used the page it asks to keep it; the
  // answer is in the body's data-storage.
  let storageAsked = false;
  function askToKeepStorage() {
    if (storageAsked || document.body.dataset.program !== 'running')
      return;
    storageAsked = true;
    const storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function')
      return;
    storage.persisted()
      .then((kept) => kept || storage.persist())
      .then((kept) => { document.body.dataset.storage = kept ? 'persistent' : 'best-effort'; },
            () => { document.body.dataset.storage = 'best-effort'; });
  }
  for (const type of ['keydown', 'pointerdown'])
    window.addEventListener(type, askToKeepStorage, { capture: true, passive: true });

  async function start() {
    if (typeof WebAssembly !== 'object') {
      fail('このブラウザーでは動きません (WebAssembly がありません)。', WEBGL_ADVICE.slice(1, 2));
      return;
    }
    if (!webglAvailable()) {
      fail('このブラウザーでは画面を描けません (WebGL が使えません)。', WEBGL_ADVICE);
      return;
    }
    try {
      const [program, font] = await Promise.all([
        compileProgram(),
        fetchOk(FONT).then((r) => r.arrayBuffer()),
        loadScript('tavelmo.js'),
      ]);
      show('loading', false);
      canvas.hidden = false;
      placePad();
      state.module = await createQtAppInstance({
        qtContainerElements: [canvas],
        qtFontDpi: 96,
        tavelmoFont: new Uint8Array(font),
        arguments: shownWindow ? [OTHER_WINDOWS[shownWindow].argument] : [],
        instantiateWasm: (imports, done) => {
          WebAssembly.instantiate(program, imports).then((instance) => done(instance, program));
          return {};
        },
        onAbort: () => fail('エラーで止まりました。ページを読み込み直して下さい。'),
      });
      setProgramState('running');
      fillPad();
    } catch (error) {
      console.error(error);
      fail('読み込めませんでした。ページを読み込み直して下さい。');
    }
  }

  setProgramState('loading');
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('no offline copy:', error));
  start();
})();
