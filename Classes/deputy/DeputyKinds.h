#pragma once

// Which overlay belongs to which instanced map.

class VXDeputyBase;

// Null when it cannot be built.
VXDeputyBase* createDeputyFor(int mapId);
