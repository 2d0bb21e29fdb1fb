// The links of an initial placement.
#pragma once

#include "scenario/placement_readers.h"
#include "topology/links.h"

// CORE: every pair of members of each wlan group, in group and member order, at the distance
// truncated to whole metres; a pair in two groups gets two parallel links. No range applies.
std::vector<Link> wlanLinks(const StaticPlacement& placement);
