// The speech box at the bottom: the speaker's name, the line typed out one character every 22 ms, and
// the choices after the last line. A press, Enter, Space or E first completes the line, then moves on.
import { useEffect, useRef, useState } from 'preact/hooks';
import { useServices } from '../context';
import { say } from '../message';
import { useStore } from '../useStore';

export const TYPE_MS = 22;

export function SpeechBox() {
  const { ui, sound } = useServices();
  const { activeDialog: speech } = useStore(ui);
  const [line, setLine] = useState(0);
  const [shown, setShown] = useState(0);
  const [choice, setChoice] = useState(0);
  const state = useRef({ line, shown, choice });
  state.current = { line, shown, choice };

  useEffect(() => {
    setLine(0);
    setShown(0);
    setChoice(0);
  }, [speech?.id]);

  const full = speech ? say(speech.lines[line] ?? '') : '';
  // typing follows the clock, not the frames: a slow machine shows as many characters as the time allows
  const typedFrom = useRef(0);
  useEffect(() => {
    typedFrom.current = performance.now();
  }, [speech?.id, line]);
  useEffect(() => {
    if (!speech || shown >= full.length) return;
    const timer = setTimeout(() => setShown((n) => Math.min(full.length, Math.max(n + 1, Math.floor((performance.now() - typedFrom.current) / TYPE_MS)))), TYPE_MS);
    return () => clearTimeout(timer);
  }, [speech?.id, line, shown, full]);

  const last = speech ? line >= speech.lines.length - 1 : false;
  const complete = shown >= full.length;
  const choices = speech?.choices ?? [];

  const advance = () => {
    if (!speech) return;
    if (state.current.shown < full.length) {
      setShown(full.length);
      return;
    }
    if (!last) {
      sound.play('click');
      setLine((n) => n + 1);
      setShown(0);
      return;
    }
    if (choices.length > 0) {
      const picked = choices[state.current.choice];
      if (picked) {
        sound.play('click');
        ui.runDialogAction(picked.action);
      }
      return;
    }
    ui.closeDialog();
  };

  useEffect(() => {
    if (!speech) return;
    const onKey = (e: KeyboardEvent) => {
      // the listener outlives a closed speech until the next paint: a key then belongs to the world
      if (e.repeat || ui.getSnapshot().activeDialog?.id !== speech.id) return;
      const key = e.key.toLowerCase();
      if (key === 'enter' || key === ' ' || key === 'e') {
        e.preventDefault();
        e.stopPropagation();
        advance();
      } else if (last && complete && choices.length > 0) {
        const up = ['arrowup', 'w', 'arrowleft', 'a'].includes(key);
        const down = ['arrowdown', 's', 'arrowright', 'd'].includes(key);
        if (up || down) {
          e.preventDefault();
          setChoice((c) => (c + (down ? 1 : -1) + choices.length) % choices.length);
        }
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  });

  if (!speech) return null;
  return (
    <div class="speech" data-testid="speech" onClick={advance}>
      <div class="speech-name">{say(speech.speaker)}</div>
      {speech.portrait && <img class="speech-portrait" src={speech.portrait} alt="" />}
      <div class="speech-line" data-testid="speech-line">
        {full.slice(0, shown)}
        {complete && !(last && choices.length > 0) && <span class="speech-more">▼</span>}
      </div>
      {last && complete && choices.length > 0 && (
        <div class="speech-choices">
          {choices.map((c, i) => (
            <button
              key={i}
              class={`speech-choice ${i === choice ? 'selected' : ''}`}
              data-testid={`speech-choice-${i}`}
              onMouseEnter={() => setChoice(i)}
              onClick={(e) => {
                e.stopPropagation();
                sound.play('click');
                ui.runDialogAction(c.action);
              }}
            >
              {say(c.label)}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
