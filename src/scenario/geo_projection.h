// Longitude and latitude (degrees, WGS84) to metres: the UTM zone of the positions' centre, on
// WGS84, through PROJ. SUMO's networks are UTM on WGS84, so a geo FCD file projected this way lies
// on its plain file's positions up to one common offset.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "scenario/track.h"

struct UtmZone {
  int number = 0;      // 1 to 60
  bool south = false;  // the southern hemisphere's false northing

  std::string name() const { return std::to_string(number) + (south ? "S" : "N"); }
};

// The zone of a place: the 6-degree band of its longitude, the hemisphere of its latitude.
UtmZone utmZoneOf(double longitude, double latitude);

// For positions from west to east and south to north (degrees) projected into a zone given to the
// run: when they lie outside its band (more than 3 degrees of longitude from its central meridian,
// where UTM's scale grows fast), the warning that says how much distances are stretched at the
// farthest of them; empty inside the band.
std::optional<std::string> outsideZoneWarning(UtmZone zone, double west, double east, double south, double north);

// Projects longitude x and latitude y to easting and northing of one zone.
class UtmProjector {
 public:
  explicit UtmProjector(UtmZone zone);
  ~UtmProjector();
  UtmProjector(const UtmProjector&) = delete;
  UtmProjector& operator=(const UtmProjector&) = delete;

  // False (x and y unchanged) when PROJ cannot project the place.
  bool project(double& x, double& y) const;
  // Empty when the projection is ready, else why not.
  const std::string& problem() const { return problem_; }

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
  std::string problem_;
};

// The box of positions in degrees, x the longitude and y the latitude.
struct DegreeBounds {
  double west = INFINITY, east = -INFINITY, south = INFINITY, north = -INFINITY;

  void add(double x, double y) {
    west = std::min(west, x);
    east = std::max(east, x);
    south = std::min(south, y);
    north = std::max(north, y);
  }
  bool withinDegrees() const { return west >= -180 && east <= 180 && south >= -90 && north <= 90; }
};

// Every point's longitude x and latitude y to the UTM zone of the positions' centre (or zone),
// for every kind of input that has degrees; the run log's note says which zone (and a warning, a
// zone given whose band the positions leave). False, with the problem, when PROJ cannot.
bool projectTracks(TrackScenario& scenario, const DegreeBounds& bounds, std::optional<int> zone, InputProblem& problem);

// The warning for a file read as metres whose x and y all lie within 180 and 90 of 0.
inline constexpr const char* kMetresWithinDegrees =
    "every x and y lies within 180 and 90 of 0: read as metres; if they are longitude and latitude, give --geo\n";
