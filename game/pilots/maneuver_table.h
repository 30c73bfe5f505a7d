#pragma once

// The program's table of manoeuvre factories, one for each short name.

#include <span>

namespace PILOTS {

class MNVRFACTORY;

std::span<const MNVRFACTORY* const> ManeuverFactoryTable();

// A factory whose manoeuvre this program does not fly yet: its Check
// answers 2 (the plane does not qualify) and it makes nothing.
class MNVRFACTORY_STUB;

}  // namespace PILOTS
