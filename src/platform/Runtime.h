// Runtime: what every core operation may need from outside — the host, the clock, the one
// random generator and the working directory whose files the program keeps.
#pragma once

#include <filesystem>
#include <string_view>

namespace vermo {

class Host;
class Clock;
class Random;

struct Runtime {
    Host& host;
    const Clock& clock;
    Random& random;
    std::filesystem::path directory;

    // A file of the working directory, by its bare name.
    std::filesystem::path file(std::string_view name) const {
        return directory / std::filesystem::path(name);
    }
};

} // namespace vermo
