#pragma once

// The world header's date, time, place and weather share their names with
// the game definition's: one copy serves both ways, the recorder's (from
// the definition) and the player's (into the film's definition).

namespace SORTIE {

template <class TO, class FROM>
void CopyFilmReality(TO& to, const FROM& from) {
    to.day = from.day;
    to.month = from.month;
    to.year = from.year;
    to.hour = from.hour;
    to.minute = from.minute;
    to.timeZone = from.timeZone;
    to.timeSpeed = from.timeSpeed;
    to.nightSpeed = from.nightSpeed;
    to.latitude = from.latitude;
    to.longitude = from.longitude;
}

template <class TO, class FROM>
void CopyFilmWeather(TO& to, const FROM& from) {
    to.windName = from.windName.c_str();
    to.windParam = from.windParam.c_str();
    to.cloudsType = from.cloudsType;
    to.cloudsDensity = from.cloudsDensity;
    to.cloudsMinHeight = from.cloudsMinHeight;
    to.cloudsMaxHeight = from.cloudsMaxHeight;
    to.rain = from.rain;
}

}  // namespace SORTIE
