#pragma once

namespace engine {

// Takes the scenes down, empties the caches and closes the audio device. The engine can be used again afterwards.
void shutDown();

} // namespace engine
