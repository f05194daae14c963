// Helpers the web backend's EM_JS code shares, placed in the module's scope (--pre-js).

// A copy of a JavaScript text in the program's memory (UTF-8, NUL-terminated); the C++ side
// frees it.
function vxNewUTF8(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

// ---- The clipboard and the page's controls for save codes (WebDevice) ------------------------------

// How long a clipboard read waits for the browser's question to the player before it counts as
// refused: the game's window says what to do instead.
const vxClipboardPatienceMs = 4000;

// done(copied): whether the browser took text. It refuses on an insecure page, without the
// player's recent gesture, or without permission.
function vxCopyText(text, done) {
  if (!navigator.clipboard || !navigator.clipboard.writeText) {
    Promise.resolve().then(() => done(false));  // later, as the browser's own refusals come
    return;
  }
  navigator.clipboard.writeText(text).then(() => done(true), (e) => {
    console.warn('vexlorn: the clipboard took no text: ' + e);
    done(false);
  });
}

// done(refused, text), once.
function vxPasteText(done) {
  if (!navigator.clipboard || !navigator.clipboard.readText) {
    done(true, '');
    return;
  }
  let answered = false;
  const answer = (refused, text) => {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    done(refused, text);
  };
  const timer = setTimeout(() => answer(true, ''), vxClipboardPatienceMs);
  navigator.clipboard.readText().then((text) => answer(false, text), (e) => {
    console.warn('vexlorn: the clipboard could not be read: ' + e);
    answer(true, '');
  });
}

// The controls stand over the canvas at fractions of it (placement.left, top, width, height) and
// follow it when the page's size changes. A file picked is read only this far: a longer one is no save
// code, and the game says so.
const vxPickedFileLimit = 1 << 20;
const vxControls = {
  placement: null,
  received: null,
  url: null
};

function vxPlaceControls() {
  const panel = document.getElementById('transfer');
  const placement = vxControls.placement;
  if (!panel || !placement) return;
  const canvas = document.getElementById('canvas').getBoundingClientRect();
  panel.style.left = (canvas.left + placement.left * canvas.width) + 'px';
  panel.style.top = (canvas.top + placement.top * canvas.height) + 'px';
  panel.style.width = (placement.width * canvas.width) + 'px';
  panel.style.height = (placement.height * canvas.height) + 'px';
}

// Shows the controls of placement (see vx::PageControls) and hands received(text) what the player
// pasted and checked or the file they opened; false on a page without the panel.
function vxShowPageControls(placement, received) {
  const panel = document.getElementById('transfer');
  if (!panel) return false;
  vxHidePageControls();
  vxControls.placement = placement;
  vxControls.received = received;
  const field = document.getElementById('transferField');
  field.hidden = !placement.field;
  field.readOnly = !placement.editable;
  field.value = placement.text;
  field.placeholder = placement.hint;
  const check = document.getElementById('transferCheck');
  check.hidden = !placement.checkLabel;
  check.textContent = placement.checkLabel;
  const save = document.getElementById('transferSave');
  save.hidden = !placement.fileName;
  if (placement.fileName) {
    vxControls.url = URL.createObjectURL(new Blob([placement.text + '\n'], {type: 'text/plain'}));
    save.href = vxControls.url;
    save.download = placement.fileName;
    save.textContent = placement.saveLabel;
  }
  const open = document.getElementById('transferOpen');
  open.hidden = !placement.openLabel;
  document.getElementById('transferOpenLabel').textContent = placement.openLabel;
  panel.hidden = false;
  vxPlaceControls();
  // A code to copy is selected, ready for the system's copy (a long press on a phone).
  if (placement.field && !placement.editable) {
    field.focus();
    field.setSelectionRange(0, field.value.length);
  }
  return true;
}

function vxHidePageControls() {
  const panel = document.getElementById('transfer');
  if (panel) panel.hidden = true;
  if (vxControls.url) URL.revokeObjectURL(vxControls.url);
  vxControls.placement = vxControls.received = vxControls.url = null;
}

// The panel's buttons, wired once the page has it.
function vxWireControls() {
  const panel = document.getElementById('transfer');
  if (!panel || panel.dataset.wired) return;
  panel.dataset.wired = 'yes';
  const hand = (text) => {
    if (vxControls.received) vxControls.received(text);
  };
  document.getElementById('transferCheck').addEventListener('click', () => {
    hand(document.getElementById('transferField').value);
  });
  const picker = document.getElementById('transferFile');
  picker.addEventListener('change', () => {
    const file = picker.files && picker.files[0];
    picker.value = '';  // the same file may be picked again
    if (!file) return;
    file.slice(0, vxPickedFileLimit).text().then(hand, (e) => {
      console.warn('vexlorn: the file could not be read: ' + e);
      hand('');
    });
  });
  window.addEventListener('resize', vxPlaceControls);
}

if (typeof document !== 'undefined') {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', vxWireControls);
  else vxWireControls();
}
