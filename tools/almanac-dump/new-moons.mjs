// The true new moon of each month that the calendar unit's almanac rows
// begin a day earlier than its mean-lunation formula: printed in UTC+8 and in
// Beijing mean time (UTC+7:45:40, kept by the almanacs before 1929), beside
// the formula's moment, for the reasons of the rows. astronomia (Meeus's
// new-moon series with ΔT) comes with date-chinese; a test aid, not shipped.
//
//   node new-moons.mjs 1616-05-15 1622-07-08 ...
import moonphase from 'astronomia/moonphase';
import deltat from 'astronomia/deltat';
import julian from 'astronomia/julian';

const clock = (jd) => {
    const day = new julian.CalendarGregorian().fromJD(jd);
    const whole = Math.floor(day.day);
    const seconds = Math.floor((day.day - whole) * 86400);
    const two = (n) => String(n).padStart(2, '0');
    return `${day.year}-${two(day.month)}-${two(whole)} `
        + `${two(Math.floor(seconds / 3600))}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}`;
};

for (const text of process.argv.slice(2)) {
    const [y, m, d] = text.split('-').map(Number);
    const jd = new julian.CalendarGregorian(y, m, d).toJD();
    // the new moon nearest to the day
    let year = y + (jd - new julian.CalendarGregorian(y, 1, 1).toJD()) / 365.25;
    let jde = moonphase.newMoon(year);
    for (let i = 0; i < 3 && Math.abs(jde - jd) > 15; ++i) {
        year += (jd - jde) / 365.25;
        jde = moonphase.newMoon(year);
    }
    const ut = jde - deltat.deltaT(year) / 86400;
    console.log(`${text}: true new moon ${clock(ut + 8 / 24)} UTC+8, ${clock(ut + 1397 / 180 / 24)} Beijing mean time`);
}
