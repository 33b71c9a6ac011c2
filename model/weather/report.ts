// The television's weather report: the weather now and tomorrow's forecast with a word of advice.
import { text, type Text } from '../../common/text';
import { WEATHER_NAMES, type WeatherType } from './weatherRoll';

export const WEATHER_PRESENTER_PORTRAIT = '/assets/ui/portraits/weather_presenter.png';

const ADVICE: Readonly<Record<WeatherType, Text>> = {
  SUNNY: text('ท้องฟ้าแจ่มใส อย่าลืมรดน้ำพืชผลนะ', "Clear skies. Don't forget to water your crops."),
  RAIN: text('ฝนจะรดน้ำแปลงที่พรวนไว้ให้ทุกแปลง', 'Rain will water all your tilled plots.'),
  STORM: text('พายุก็รดน้ำพืชให้เหมือนกัน แต่ระวังตัวด้วยนะ', 'The storm will water your crops too, but stay safe.'),
  SNOW: text('หิมะกำลังจะมา ใส่เสื้ออุ่น ๆ ด้วย', 'Snow is coming. Dress warmly.'),
  FOG: text('หมอกกำลังลง เดินระวัง ๆ นะ', 'Fog is rolling in. Watch your step.'),
};

/** The report's two lines. */
export function weatherReport(now: WeatherType, tomorrow: WeatherType): Text[] {
  const n = WEATHER_NAMES[now];
  const f = WEATHER_NAMES[tomorrow];
  return [
    text(`รายงานสภาพอากาศ! ตอนนี้อากาศ: ${n.th}`, `Weather report! Current weather: ${n.en}`),
    text(`พยากรณ์พรุ่งนี้: ${f.th} ${ADVICE[tomorrow].th}`, `Tomorrow's forecast: ${f.en} ${ADVICE[tomorrow].en}`),
  ];
}
