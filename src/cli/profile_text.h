#pragma once
// Readable English descriptions of profiles for the command line.

#include <iosfwd>
#include <string>

#include "configuration/profile_record.h"

namespace korvane::cli {

std::string DescribeButton(const MacroRecord& button);
std::string ReportRateText(std::uint8_t code);
void PrintProfile(std::ostream& out, const ProfileRecord& profile);

}  // namespace korvane::cli
