// Dumps the lunar months of two almanac libraries, lunar-javascript and
// date-chinese, for the lunar years 1582 (its months from December 1582 on)
// to 2200, as tests/chinese_calendar/data/almanac-months.txt. The libraries are
// test oracles only: nothing of them is shipped or copied into Dovanel.
//
//   cd tools/almanac-dump && npm ci && node dump.mjs [OUTPUT]
//
// Each library is asked for every day from 15 November 1582 to 15 March 2201,
// one day at a time; a month is the run of days that carry one label (year,
// month, leap flag), and must begin on the library's day 1 and last 29 or 30
// days (the script stops if not). The months are written one line per library
// and lunar year:
//
//   LIB YEAR FIRST-DAY FIRST-MONTH LEAP LENGTHS
//
// LIB is L (lunar-javascript) or D (date-chinese); YEAR the lunar year,
// numbered by the Gregorian year in which its month 1 begins; FIRST-DAY the
// Gregorian date of the first day of its first month written; FIRST-MONTH that
// month's number (1, except for the year 1582, cut off by the start of the
// walk); LEAP the number of the regular month that the year's leap month
// follows, or 0; LENGTHS one character a month in order, the leap month in its
// place: 9 for 29 days, 0 for 30.
import { createRequire } from 'node:module';
import { writeFileSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const { Solar } = require('lunar-javascript');
const { CalendarChinese } = await import('date-chinese');

const output = process.argv[2]
    ?? resolve(here, '../../tests/chinese_calendar/data/almanac-months.txt');

const versionOf = (name) =>
    JSON.parse(readFileSync(resolve(here, 'node_modules', name, 'package.json'), 'utf8')).version;

const first = Date.UTC(1582, 10, 15);
const last = Date.UTC(2201, 2, 15);
const dayMs = 86400000;
const lastYear = 2200;

function isoDate(ms) {
    return new Date(ms).toISOString().slice(0, 10);
}

const dc = new CalendarChinese();
const libraries = {
    L: (y, m, d) => {
        const lunar = Solar.fromYmd(y, m, d).getLunar();
        const month = lunar.getMonth();
        return { year: lunar.getYear(), month: Math.abs(month), leap: month < 0, day: lunar.getDay() };
    },
    D: (y, m, d) => {
        dc.fromGregorian(y, m, d);
        const [, , month, leap, day] = dc.get();
        return { year: dc.yearFromEpochCycle(), month, leap, day };
    },
};

const lines = [];
for (const [tag, lunarOf] of Object.entries(libraries)) {
    const months = [];
    let previous = null;
    let dayMismatches = 0;
    for (let ms = first; ms <= last; ms += dayMs) {
        const date = new Date(ms);
        const lunar = lunarOf(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
        // A month is the run of days that carry one label; its days are
        // counted here. The library's own day must agree, except where
        // date-chinese's rounding gives one day twice and skips the next
        // (counted and reported, the month is unaffected).
        const newMonth = !previous || lunar.year !== previous.year || lunar.month !== previous.month
            || lunar.leap !== previous.leap;
        if (newMonth) {
            if (previous && lunar.day !== 1)
                throw new Error(`${tag}: the month from ${isoDate(ms)} begins on day ${lunar.day}`);
            months.push({ start: ms, ...lunar, length: 0, whole: previous !== null });
        }
        const month = months[months.length - 1];
        ++month.length;
        if (month.whole && lunar.day !== month.length)
            ++dayMismatches;
        previous = lunar;
    }
    if (dayMismatches > 0)
        console.error(`${tag}: ${dayMismatches} days whose own day number is not the count of the month's days`);
    months.shift(); // begun before the walk
    months.pop(); // cut off by the end of the walk
    const years = new Map();
    for (const month of months) {
        if (month.year > lastYear)
            break;
        if (month.length !== 29 && month.length !== 30)
            throw new Error(`${tag}: the month from ${isoDate(month.start)} has ${month.length} days`);
        if (!years.has(month.year))
            years.set(month.year, []);
        years.get(month.year).push(month);
    }
    for (const [year, list] of years) {
        const leap = list.find((m) => m.leap);
        lines.push([tag, year, isoDate(list[0].start), list[0].month, leap ? leap.month : 0,
            list.map((m) => (m.length === 29 ? '9' : '0')).join('')].join(' '));
    }
}

const header = [
    '# Lunar months of two almanac libraries, day by day from 15 November 1582 to',
    '# 15 March 2201, written by tools/almanac-dump/dump.mjs (test data only).',
    `# L: lunar-javascript ${versionOf('lunar-javascript')}; D: date-chinese ${versionOf('date-chinese')}.`,
    '# LIB YEAR FIRST-DAY FIRST-MONTH LEAP LENGTHS (9: 29 days, 0: 30 days)',
];
writeFileSync(output, header.concat(lines).join('\n') + '\n');
console.log(`${output}: ${lines.length} years`);
