// UTM through PROJ's own transverse Mercator, from a PROJ string (no database is needed).
#include "scenario/geo_projection.h"

#include <proj.h>

#include <cmath>

UtmZone utmZoneOf(double longitude, double latitude) {
  // Longitude 13.4 gives floor(193.4 / 6) + 1 = 33; longitude 180 would give 61, which the next
  // line brings back to 60.
  const int band = static_cast<int>(std::floor((longitude + 180) / 6)) + 1;
  return {band < 1 ? 1 : band > 60 ? 60 : band, latitude < 0};
}

struct UtmProjector::Proj {
  PJ_CONTEXT* context = nullptr;
  PJ* projection = nullptr;
};

UtmProjector::UtmProjector(UtmZone zone) : proj_(std::make_unique<Proj>()) {
  proj_->context = proj_context_create();
  // PROJ's own messages are silenced; a failed creation is reported through problem_ instead.
  proj_log_level(proj_->context, PJ_LOG_NONE);
  const std::string definition = "+proj=utm +zone=" + std::to_string(zone.number) + (zone.south ? " +south" : "") +
                                 " +ellps=WGS84 +datum=WGS84 +units=m +no_defs";
  proj_->projection = proj_create(proj_->context, definition.c_str());
  if (!proj_->projection) problem_ = "PROJ cannot make the projection \"" + definition + "\"";
}

// Defined here, where Proj is complete, as the unique_ptr needs to delete it. The projection goes
// before the context it was created in.
UtmProjector::~UtmProjector() {
  if (proj_->projection) proj_destroy(proj_->projection);
  proj_context_destroy(proj_->context);
}

bool UtmProjector::project(double& x, double& y) const {
  if (!proj_->projection) return false;
  // PROJ takes the angles in radians here, longitude first.
  const PJ_COORD projected = proj_trans(proj_->projection, PJ_FWD, proj_coord(proj_torad(x), proj_torad(y), 0, 0));
  // Both results are checked before either is stored, so a failure never leaves half a position
  // behind.
  if (!std::isfinite(projected.enu.e) || !std::isfinite(projected.enu.n)) return false;
  x = projected.enu.e;
  y = projected.enu.n;
  return true;
}
