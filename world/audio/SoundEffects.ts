// Every sound effect is synthesised at run time from two voice kinds: a tone (one oscillator with an
// optional pitch slide) and a filtered noise burst. One audio context, made on first use and resumed on
// the first press; all voices go through one master gain that follows the sound-effect volume.

export const SFX_VOLUME_KEY = 'quillowmeade-sfx-volume';

export type Surface = 'ground' | 'wood' | 'stone';
export type EffectName =
  | 'step_ground' | 'step_wood' | 'step_stone'
  | 'item' | 'click' | 'door' | 'hoe' | 'water' | 'seed' | 'harvest'
  | 'chop' | 'fall' | 'rock' | 'pickup' | 'refuse' | 'toast' | 'sleep' | 'rustle' | 'sit'
  | 'sizzle' | 'hammer' | 'eat' | 'level_up'
  | 'cast' | 'bite' | 'catch';

interface Tone {
  kind: 'tone';
  wave: OscillatorType;
  freq: number;
  to?: number;
  at?: number;
  length: number;
  peak: number;
}

interface Noise {
  kind: 'noise';
  filter: BiquadFilterType;
  freq: number;
  to?: number;
  q?: number;
  at?: number;
  length: number;
  peak: number;
}

type Voice = Tone | Noise;

/** A random pitch factor of 1 ± spread. */
const wobble = (spread = 0.08): number => 1 + (Math.random() * 2 - 1) * spread;

/** The recipes: each answers its voices (called per play, so random pitch differs each time). */
const RECIPES: Readonly<Record<EffectName, () => Voice[]>> = {
  step_ground: () => [{ kind: 'noise', filter: 'lowpass', freq: 700 * wobble(), to: 300, length: 0.07, peak: 0.12 }],
  step_wood: () => [
    { kind: 'noise', filter: 'bandpass', freq: 900 * wobble(), q: 2.5, length: 0.06, peak: 0.16 },
    { kind: 'tone', wave: 'triangle', freq: 180 * wobble(), to: 120, length: 0.05, peak: 0.05 },
  ],
  step_stone: () => [{ kind: 'noise', filter: 'highpass', freq: 2000 * wobble(), length: 0.045, peak: 0.08 }],
  item: () => [
    { kind: 'tone', wave: 'triangle', freq: 783.99, length: 0.16, peak: 0.14 },
    { kind: 'tone', wave: 'triangle', freq: 987.77, at: 0.06, length: 0.16, peak: 0.14 },
    { kind: 'tone', wave: 'triangle', freq: 1174.66, at: 0.12, length: 0.22, peak: 0.14 },
    { kind: 'tone', wave: 'sine', freq: 2349.32, at: 0.12, length: 0.2, peak: 0.04 },
  ],
  click: () => [{ kind: 'tone', wave: 'square', freq: 660 * wobble(0.04), to: 520, length: 0.045, peak: 0.05 }],
  door: () => [
    { kind: 'noise', filter: 'bandpass', freq: 500, to: 1400, q: 1.2, length: 0.25, peak: 0.12 },
    { kind: 'tone', wave: 'sine', freq: 220, to: 330, at: 0.05, length: 0.2, peak: 0.06 },
  ],
  hoe: () => [
    { kind: 'noise', filter: 'lowpass', freq: 500 * wobble(), to: 150, length: 0.16, peak: 0.3 },
    { kind: 'tone', wave: 'sine', freq: 110 * wobble(), to: 60, length: 0.12, peak: 0.14 },
  ],
  water: () => [
    { kind: 'noise', filter: 'bandpass', freq: 1800 * wobble(), to: 900, q: 0.8, length: 0.45, peak: 0.13 },
    { kind: 'tone', wave: 'sine', freq: 900 * wobble(0.12), to: 1500, at: 0.05, length: 0.08, peak: 0.04 },
    { kind: 'tone', wave: 'sine', freq: 1100 * wobble(0.12), to: 1700, at: 0.16, length: 0.08, peak: 0.035 },
  ],
  seed: () => [
    { kind: 'noise', filter: 'highpass', freq: 3000, length: 0.08, peak: 0.06 },
    { kind: 'tone', wave: 'triangle', freq: 523.25 * wobble(0.04), to: 659.25, at: 0.03, length: 0.12, peak: 0.07 },
  ],
  harvest: () => [
    { kind: 'noise', filter: 'bandpass', freq: 1200, to: 400, q: 1, length: 0.12, peak: 0.12 },
    { kind: 'tone', wave: 'triangle', freq: 659.25, at: 0.05, length: 0.12, peak: 0.1 },
    { kind: 'tone', wave: 'triangle', freq: 880, at: 0.12, length: 0.18, peak: 0.1 },
  ],
  chop: () => [
    { kind: 'noise', filter: 'bandpass', freq: 1400 * wobble(), q: 3, length: 0.09, peak: 0.28 },
    { kind: 'tone', wave: 'triangle', freq: 240 * wobble(), to: 160, length: 0.1, peak: 0.1 },
  ],
  fall: () => [
    { kind: 'noise', filter: 'lowpass', freq: 1200, to: 120, length: 0.9, peak: 0.25 },
    { kind: 'tone', wave: 'sine', freq: 90, to: 45, at: 0.55, length: 0.4, peak: 0.2 },
  ],
  rock: () => [
    { kind: 'noise', filter: 'highpass', freq: 1500 * wobble(), length: 0.12, peak: 0.22 },
    { kind: 'tone', wave: 'square', freq: 180 * wobble(), to: 90, length: 0.08, peak: 0.06 },
  ],
  pickup: () => [
    { kind: 'tone', wave: 'sine', freq: 880 * wobble(0.04), to: 1320, length: 0.09, peak: 0.1 },
    { kind: 'tone', wave: 'triangle', freq: 1320, at: 0.07, length: 0.12, peak: 0.07 },
  ],
  rustle: () => [
    { kind: 'noise', filter: 'bandpass', freq: 2600 * wobble(), q: 1.2, length: 0.16, peak: 0.16 },
    { kind: 'noise', filter: 'bandpass', freq: 1900 * wobble(), q: 1.2, at: 0.12, length: 0.14, peak: 0.12 },
  ],
  sit: () => [
    { kind: 'noise', filter: 'lowpass', freq: 500 * wobble(), to: 200, length: 0.12, peak: 0.14 },
    { kind: 'tone', wave: 'triangle', freq: 180 * wobble(), to: 140, at: 0.03, length: 0.08, peak: 0.05 },
  ],
  refuse: () => [{ kind: 'tone', wave: 'triangle', freq: 300, to: 220, length: 0.16, peak: 0.08 }],
  toast: () => [{ kind: 'tone', wave: 'sine', freq: 1046.5, to: 1174.66, length: 0.08, peak: 0.04 }],
  sizzle: () => [
    { kind: 'noise', filter: 'highpass', freq: 3200 * wobble(), length: 0.3, peak: 0.09 },
    { kind: 'noise', filter: 'bandpass', freq: 5200 * wobble(0.12), q: 2, at: 0.08, length: 0.18, peak: 0.05 },
  ],
  hammer: () => [
    { kind: 'noise', filter: 'bandpass', freq: 2400 * wobble(), q: 4, length: 0.06, peak: 0.22 },
    { kind: 'tone', wave: 'square', freq: 330 * wobble(0.04), to: 250, length: 0.07, peak: 0.05 },
  ],
  eat: () => [
    { kind: 'noise', filter: 'bandpass', freq: 900 * wobble(), q: 1.5, length: 0.07, peak: 0.14 },
    { kind: 'noise', filter: 'bandpass', freq: 800 * wobble(), q: 1.5, at: 0.13, length: 0.07, peak: 0.12 },
    { kind: 'tone', wave: 'sine', freq: 587.33, to: 784, at: 0.24, length: 0.12, peak: 0.06 },
  ],
  cast: () => [
    { kind: 'noise', filter: 'bandpass', freq: 2400 * wobble(), to: 700, q: 1.5, length: 0.22, peak: 0.1 },
    { kind: 'noise', filter: 'lowpass', freq: 900, to: 300, at: 0.3, length: 0.18, peak: 0.12 },
  ],
  bite: () => [
    { kind: 'noise', filter: 'bandpass', freq: 1200 * wobble(), q: 2, length: 0.08, peak: 0.16 },
    { kind: 'tone', wave: 'sine', freq: 660, to: 990, at: 0.02, length: 0.1, peak: 0.08 },
  ],
  catch: () => [
    { kind: 'noise', filter: 'bandpass', freq: 1600, to: 600, q: 1, length: 0.2, peak: 0.14 },
    { kind: 'tone', wave: 'triangle', freq: 587.33, at: 0.08, length: 0.12, peak: 0.1 },
    { kind: 'tone', wave: 'triangle', freq: 783.99, at: 0.16, length: 0.12, peak: 0.1 },
    { kind: 'tone', wave: 'triangle', freq: 1174.66, at: 0.24, length: 0.2, peak: 0.1 },
  ],
  level_up: () => [
    { kind: 'tone', wave: 'triangle', freq: 523.25, length: 0.12, peak: 0.12 },
    { kind: 'tone', wave: 'triangle', freq: 659.25, at: 0.09, length: 0.12, peak: 0.12 },
    { kind: 'tone', wave: 'triangle', freq: 783.99, at: 0.18, length: 0.12, peak: 0.12 },
    { kind: 'tone', wave: 'triangle', freq: 1046.5, at: 0.27, length: 0.3, peak: 0.13 },
    { kind: 'tone', wave: 'sine', freq: 2093, at: 0.27, length: 0.25, peak: 0.035 },
  ],
  sleep: () => [
    { kind: 'tone', wave: 'sine', freq: 523.25, length: 0.5, peak: 0.07 },
    { kind: 'tone', wave: 'sine', freq: 392, at: 0.35, length: 0.6, peak: 0.07 },
    { kind: 'tone', wave: 'sine', freq: 329.63, at: 0.75, length: 0.9, peak: 0.07 },
  ],
};

const readVolume = (storage: Storage | undefined): number => {
  const raw = Number.parseFloat(storage?.getItem(SFX_VOLUME_KEY) ?? '');
  return Number.isFinite(raw) ? Math.min(1, Math.max(0, raw)) : 1;
};

function localStore(): Storage | undefined {
  try {
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

export class SoundEffects {
  private context: AudioContext | null = null;
  private master: GainNode | null = null;
  private noise: AudioBuffer | null = null;
  private volume = readVolume(localStore());
  private unavailable = false;
  private readonly listeners = new Set<() => void>();

  constructor() {
    this.getVolume = this.getVolume.bind(this);
    this.subscribe = this.subscribe.bind(this);
  }

  /** Resumes the context on the first press (browsers start audio suspended). */
  attach(target: EventTarget): () => void {
    const resume = () => void this.ensure()?.resume().catch(() => {});
    target.addEventListener('pointerdown', resume);
    target.addEventListener('keydown', resume);
    return () => {
      target.removeEventListener('pointerdown', resume);
      target.removeEventListener('keydown', resume);
    };
  }

  getVolume(): number {
    return this.volume;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  setVolume(value: number): void {
    const v = Math.min(1, Math.max(0, Number.isFinite(value) ? value : 1));
    if (v === this.volume) return;
    this.volume = v;
    try {
      localStore()?.setItem(SFX_VOLUME_KEY, String(v));
    } catch {
      // the volume still applies for this run
    }
    if (this.context && this.master) this.master.gain.setTargetAtTime(v, this.context.currentTime, 0.03);
    for (const l of [...this.listeners]) l();
  }

  play(name: EffectName): void {
    const ctx = this.ensure();
    if (!ctx || !this.master || ctx.state !== 'running' || this.volume <= 0) return;
    const now = ctx.currentTime;
    for (const voice of RECIPES[name]()) {
      if (voice.kind === 'tone') this.tone(ctx, now, voice);
      else this.burst(ctx, now, voice);
    }
  }

  /** The running audio graph for longer voices (the weather's), or null while audio is off or suspended. */
  audio(): { context: AudioContext; master: GainNode; noise: AudioBuffer } | null {
    const ctx = this.ensure();
    if (!ctx || !this.master || !this.noise || ctx.state !== 'running') return null;
    return { context: ctx, master: this.master, noise: this.noise };
  }

  step(surface: Surface): void {
    this.play(surface === 'wood' ? 'step_wood' : surface === 'stone' ? 'step_stone' : 'step_ground');
  }

  private ensure(): AudioContext | null {
    if (this.context || this.unavailable) return this.context;
    const Ctor = typeof window === 'undefined' ? undefined : window.AudioContext;
    if (!Ctor) {
      this.unavailable = true;
      return null;
    }
    try {
      const ctx = new Ctor();
      const master = ctx.createGain();
      master.gain.value = this.volume;
      master.connect(ctx.destination);
      const buffer = ctx.createBuffer(1, ctx.sampleRate * 2, ctx.sampleRate);
      const data = buffer.getChannelData(0);
      for (let i = 0; i < data.length; i++) data[i] = Math.random() * 2 - 1;
      this.context = ctx;
      this.master = master;
      this.noise = buffer;
    } catch {
      this.unavailable = true;
    }
    return this.context;
  }

  private envelope(ctx: AudioContext, start: number, length: number, peak: number, rise: number): GainNode {
    const gain = ctx.createGain();
    gain.gain.setValueAtTime(0.0001, start);
    gain.gain.exponentialRampToValueAtTime(Math.max(0.0002, peak), start + rise);
    gain.gain.exponentialRampToValueAtTime(0.0001, start + length);
    gain.connect(this.master!);
    return gain;
  }

  private tone(ctx: AudioContext, now: number, v: Tone): void {
    const start = now + (v.at ?? 0);
    const osc = ctx.createOscillator();
    osc.type = v.wave;
    osc.frequency.setValueAtTime(v.freq, start);
    if (v.to) osc.frequency.exponentialRampToValueAtTime(v.to, start + v.length);
    osc.connect(this.envelope(ctx, start, v.length, v.peak, 0.008));
    osc.start(start);
    osc.stop(start + v.length + 0.02);
  }

  private burst(ctx: AudioContext, now: number, v: Noise): void {
    const start = now + (v.at ?? 0);
    const src = ctx.createBufferSource();
    src.buffer = this.noise;
    const filter = ctx.createBiquadFilter();
    filter.type = v.filter;
    filter.frequency.setValueAtTime(v.freq, start);
    if (v.to) filter.frequency.exponentialRampToValueAtTime(v.to, start + v.length);
    if (v.q) filter.Q.value = v.q;
    src.connect(filter);
    filter.connect(this.envelope(ctx, start, v.length, v.peak, Math.min(0.01, v.length / 4)));
    src.start(start, Math.random() * 1.5, v.length + 0.02);
  }
}
