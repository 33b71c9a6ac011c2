// The weather heard: rain (noise through a high-pass and a low-pass, duller indoors) and a storm's wind (a
// band of noise swung slowly up and down), both from the effects' two-second noise loop, and thunder.
import type { SoundEffects } from './SoundEffects';

export type WeatherSoundKind = 'rain' | 'storm' | 'none';
export type SoundPlace = 'outside' | 'inside' | 'underground';

interface Graph {
  rain: GainNode;
  rainTone: BiquadFilterNode;
  wind: GainNode;
  sources: AudioScheduledSourceNode[];
}

export class WeatherSound {
  private graph: Graph | null = null;

  constructor(private readonly sound: SoundEffects) {}

  set(kind: WeatherSoundKind, place: SoundPlace): void {
    const graph = this.graph ?? this.build();
    if (!graph) return;
    const t = graph.rain.context.currentTime;
    const base = kind === 'storm' ? 0.2 : kind === 'rain' ? 0.13 : 0;
    const rain = place === 'underground' ? 0 : place === 'inside' ? base * 0.4 : base;
    const wind = kind === 'storm' && place !== 'underground' ? (place === 'inside' ? 0.05 : 0.14) : 0;
    graph.rain.gain.setTargetAtTime(rain, t, 0.18);
    graph.wind.gain.setTargetAtTime(wind, t, 0.3);
    graph.rainTone.frequency.setTargetAtTime(place === 'inside' ? 900 : 7000, t, 0.1);
  }

  /** Two seconds of low rumble; muffled through walls. */
  thunder(muffled: boolean): void {
    const audio = this.sound.audio();
    if (!audio) return;
    const { context: ctx, master, noise } = audio;
    const t = ctx.currentTime;
    const src = ctx.createBufferSource();
    src.buffer = noise;
    const filter = ctx.createBiquadFilter();
    filter.type = 'lowpass';
    filter.frequency.setValueAtTime(muffled ? 140 : 420, t);
    filter.frequency.exponentialRampToValueAtTime(muffled ? 60 : 70, t + 1.8);
    const gain = ctx.createGain();
    const peak = muffled ? 0.35 : 0.8;
    gain.gain.setValueAtTime(0.0001, t);
    gain.gain.linearRampToValueAtTime(peak, t + 0.04);
    gain.gain.linearRampToValueAtTime(peak * 0.45, t + 0.5);
    gain.gain.linearRampToValueAtTime(0, t + 1.95);
    src.connect(filter).connect(gain).connect(master);
    src.start(t, 0, 2);
  }

  /** Fades out and lets go of the loops. */
  stop(): void {
    const graph = this.graph;
    this.graph = null;
    if (!graph) return;
    const t = graph.rain.context.currentTime;
    graph.rain.gain.setTargetAtTime(0, t, 0.1);
    graph.wind.gain.setTargetAtTime(0, t, 0.1);
    for (const s of graph.sources) s.stop(t + 0.6);
  }

  private build(): Graph | null {
    const audio = this.sound.audio();
    if (!audio) return null;
    const { context: ctx, master, noise } = audio;
    const loop = () => {
      const src = ctx.createBufferSource();
      src.buffer = noise;
      src.loop = true;
      src.start();
      return src;
    };
    const rainSource = loop();
    const high = new BiquadFilterNode(ctx, { type: 'highpass', frequency: 500 });
    const rainTone = new BiquadFilterNode(ctx, { type: 'lowpass', frequency: 7000 });
    const rain = new GainNode(ctx, { gain: 0 });
    rainSource.connect(high).connect(rainTone).connect(rain).connect(master);
    const windSource = loop();
    const band = new BiquadFilterNode(ctx, { type: 'bandpass', frequency: 320, Q: 0.9 });
    const swing = new GainNode(ctx, { gain: 0.6 });
    const lfo = new OscillatorNode(ctx, { frequency: 0.13 });
    const depth = new GainNode(ctx, { gain: 0.4 });
    lfo.connect(depth).connect(swing.gain);
    lfo.start();
    const wind = new GainNode(ctx, { gain: 0 });
    windSource.connect(band).connect(swing).connect(wind).connect(master);
    this.graph = { rain, rainTone, wind, sources: [rainSource, windSource, lfo] };
    return this.graph;
  }
}
