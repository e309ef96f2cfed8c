// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The peer: what someone who needs a picture warped by a per-pixel map would use instead,
// OpenCV's cv::remap, warping a 960 x 960 32-bit picture by the inverse stereographic map that
// the moved sphere view uses, into views of 480, 1024 and 2160 pixels:
// - peer_remap_rest_S: the map of the sphere at rest, computed once in its fastest form (the
//   fixed-point map of cv::convertMaps), with nearest-neighbour sampling;
// - peer_map_and_remap_S: the map of a moved sphere computed for every frame, by a plain loop
//   per pixel in doubles, then remapped with nearest-neighbour sampling.
// Registered only where the benchmark is built with OpenCV.
void registerPeerRemap();
