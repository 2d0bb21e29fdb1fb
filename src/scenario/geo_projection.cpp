// UTM through PROJ's own transverse Mercator, from a PROJ string (no database is needed).
#include "scenario/geo_projection.h"

#include <proj.h>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

UtmZone utmZoneOf(double longitude, double latitude) {
  // Bands count eastward from -180: longitude 9 gives floor(189 / 6) + 1 = 32.
  const int band = static_cast<int>(std::floor((longitude + 180) / 6)) + 1;
  // Longitude 180 comes out as band 61 and is held to 60; latitude 0 counts as north.
  return {band < 1 ? 1 : band > 60 ? 60 : band, latitude < 0};
}

std::optional<std::string> outsideZoneWarning(UtmZone zone, double west, double east, double south, double north) {
  const double meridian = -183.0 + 6.0 * zone.number;
  // The remainder wraps across the antimeridian: 179 against zone 1's meridian of -177 differs by
  // 356, which becomes 4 degrees.
  const auto offset = [&](double longitude) { return std::abs(std::remainder(longitude - meridian, 360.0)); };
  const double farthest = std::max(offset(west), offset(east));
  if (farthest <= 3.0 + 1e-9) return std::nullopt;
  // The point scale of a transverse Mercator at that offset, on the sphere, at the latitude
  // nearest the equator (where it is largest), over the zone's own scale on its meridian.
  const double nearestEquator = south <= 0 && north >= 0 ? 0.0 : std::min(std::abs(south), std::abs(north));
  // The cap at 89.9 degrees keeps b below 1, since at 90 degrees on the equator the scale would
  // divide by zero.
  const double b = std::cos(nearestEquator * M_PI / 180) * std::sin(std::min(farthest, 89.9) * M_PI / 180);
  const double scale = 1 / std::sqrt(1 - b * b);
  // UTM's scale on the central meridian is 0.9996. On the equator 6 degrees out, scale is about
  // 1.0055, so the stretch is about 0.51%.
  return "outside the zone: distances stretched by up to " + formatNumber((scale * 0.9996 - 1) * 100, 3) + "% (positions up to " +
         formatNumber(farthest, 3) + " degrees from zone " + std::to_string(zone.number) +
         "'s central meridian; --utm-zone is best left to the zone of the data's centre)";
}

struct UtmProjector::Proj {
  PJ_CONTEXT* context = nullptr;
  PJ* projection = nullptr;
};

// A failed creation does not throw: it leaves the projection null and fills problem_, and
// project() then returns false.
UtmProjector::UtmProjector(UtmZone zone) : proj_(std::make_unique<Proj>()) {
  proj_->context = proj_context_create();
  proj_log_level(proj_->context, PJ_LOG_NONE);
  const std::string definition = "+proj=utm +zone=" + std::to_string(zone.number) + (zone.south ? " +south" : "") +
                                 " +ellps=WGS84 +datum=WGS84 +units=m +no_defs";
  proj_->projection = proj_create(proj_->context, definition.c_str());
  if (!proj_->projection) problem_ = "PROJ cannot make the projection \"" + definition + "\"";
}

UtmProjector::~UtmProjector() {
  // The projection was created in the context, so it goes first.
  if (proj_->projection) proj_destroy(proj_->projection);
  proj_context_destroy(proj_->context);
}

bool UtmProjector::project(double& x, double& y) const {
  if (!proj_->projection) return false;
  // PROJ's utm takes radians, longitude first.
  const PJ_COORD projected = proj_trans(proj_->projection, PJ_FWD, proj_coord(proj_torad(x), proj_torad(y), 0, 0));
  // PROJ marks a failed point with infinite coordinates; testing before assigning leaves x and y
  // as they were.
  if (!std::isfinite(projected.enu.e) || !std::isfinite(projected.enu.n)) return false;
  x = projected.enu.e;
  y = projected.enu.n;
  return true;
}

// Points are overwritten in place, so after a failure some are metres and others still degrees;
// the scenario must then be dropped, as both readers do.
bool projectTracks(TrackScenario& scenario, const DegreeBounds& bounds, std::optional<int> given, InputProblem& problem) {
  const double longitude = (bounds.west + bounds.east) / 2, latitude = (bounds.south + bounds.north) / 2;
  UtmZone zone = utmZoneOf(longitude, latitude);
  // Only the number is replaced: the hemisphere still follows the centre's latitude.
  if (given) zone.number = *given;
  const UtmProjector projector(zone);
  bool projected = true;
  changeTracks(scenario, [&](NodeTrack& track) {
    for (TrackPoint& p : track.points) {
      // Once a point has failed, this skips all later ones, so the first problem is the one
      // reported.
      if (!projected) return;
      if (!projector.project(p.x, p.y)) {
        problem = {0, projector.problem().empty() ? "PROJ cannot project longitude " + formatNumber(p.x, 12) + ", latitude " +
                                                        formatNumber(p.y, 12)
                                                  : projector.problem()};
        projected = false;
      }
    }
  });
  if (!projected) return false;
  if (given) {
    if (const auto stretched = outsideZoneWarning(zone, bounds.west, bounds.east, bounds.south, bounds.north)) {
      scenario.warnings.push_back(*stretched);
    }
  }
  scenario.notes.push_back("Longitude and latitude projected to UTM zone " + zone.name() + " on WGS84 (" +
                           (given ? std::string("--utm-zone") : "the zone of their centre, " + formatNumber(longitude, 8) + " E " +
                                                                    formatNumber(latitude, 8) + " N") +
                           ")\n");
  return true;
}
