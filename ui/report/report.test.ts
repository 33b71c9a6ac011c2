import { describe, expect, it, vi } from 'vitest';
import { browserOf, classifyReportError, cutDescription, fitScreenshot, sendReport, type ReportContext, type ReportPort } from './report';

const context = {} as ReportContext;
function port(answer: { error: unknown } | Error, canSend = true): ReportPort {
  return {
    canSend: () => canSend,
    submit: vi.fn(async () => {
      if (answer instanceof Error) throw answer;
      return answer;
    }),
    screenshot: async () => null,
    gameContext: () => ({ location: null, indoors: false, onIsland: false, gold: 0 }),
    platform: 'windows',
  };
}

describe('sending a report', () => {
  it.each([
    ['sent', port({ error: null }), 'The bag does not open', 'sent'],
    ['4 characters', port({ error: null }), '  abcd  ', 'invalid'],
    ['offline', port({ error: null }, false), 'The bag does not open', 'offline'],
    ['rate-limited', port({ error: { message: 'too_many_reports' } }), 'The bag does not open', 'too_many'],
    ['refused input', port({ error: { message: 'invalid_screenshot' } }), 'The bag does not open', 'invalid'],
    ['network', port(new Error('Failed to fetch')), 'The bag does not open', 'failed'],
  ] as const)('%s', async (_name, backend, description, outcome) => {
    expect(await sendReport(backend, 'bug', description, context, null)).toBe(outcome);
  });

  it('sends the trimmed description and never calls an offline backend', async () => {
    const backend = port({ error: null });
    await sendReport(backend, 'other', '  An idea  ', context, null);
    expect(backend.submit).toHaveBeenCalledWith({ category: 'other', description: 'An idea', context, screenshot: null });
    const offline = port({ error: null }, false);
    await sendReport(offline, 'bug', 'Something broke', context, null);
    expect(offline.submit).not.toHaveBeenCalled();
  });

  it('cuts 2,001 typed characters to 2,000 and words short and long refusals alike', () => {
    expect(cutDescription('x'.repeat(2001))).toHaveLength(2000);
    expect(classifyReportError({ message: 'too_short' })).toBe('invalid');
    expect(classifyReportError({ message: 'too_long' })).toBe('invalid');
  });
});

describe('screenshot and context', () => {
  it('keeps the first quality that fits, none when nothing does', () => {
    const sizes: Record<number, number> = { 0.7: 700_000, 0.5: 590_000, 0.35: 300_000 };
    const encode = vi.fn((q: number) => 'x'.repeat(sizes[q]!));
    expect(fitScreenshot(encode)?.length).toBe(590_000);
    expect(encode).toHaveBeenCalledTimes(2);
    expect(fitScreenshot(() => 'x'.repeat(600_001))).toBeNull();
  });

  it.each([
    ['Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36 Edg/120.0', 'Edge 120'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/118.0 Safari/537.36 OPR/104.0', 'Opera 104'],
    ['Mozilla/5.0 (Linux; Android 13) AppleWebKit/537.36 (KHTML, like Gecko) SamsungBrowser/23.0 Chrome/115.0 Mobile Safari/537.36', 'Samsung Internet 23'],
    ['Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0', 'Firefox 121'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15', 'Safari 17'],
  ])('names the browser of %s', (agent, name) => {
    expect(browserOf(agent)).toBe(name);
  });
});
