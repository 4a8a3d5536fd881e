#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "numeric/host.h"

// Thrown in place of ending the program, so that a test sees that nothing ran after it.
struct FatalCalled {
    std::string text;
    std::string title;
};

struct HostMessage {
    std::string text;
    std::string title;
};

// Keys come from a seeded generator, or from a script when one is given; every message
// is recorded.
class FakeHost : public tav::NumericHost {
public:
    explicit FakeHost(uint32_t seed = 1) : rng_(seed) {}

    void script(const std::vector<float>& keys)
    {
        scripted_.assign(keys.begin(), keys.end());
        scriptedOnly = true;
    }

    float randomKey() override
    {
        ++keysDrawn;
        if (!scripted_.empty()) {
            const float key = scripted_.front();
            scripted_.pop_front();
            return key;
        }
        if (scriptedOnly)
            ++keysPastScript;
        // 24 random bits: uniform in [0, 1) and never 1.
        return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
    }

    void notify(const std::string& text, const std::string& title) override
    {
        notes.push_back({text, title});
    }

    [[noreturn]] void fatal(const std::string& text, const std::string& title) override
    {
        fatals.push_back({text, title});
        throw FatalCalled{text, title};
    }

    int keysDrawn = 0;
    bool scriptedOnly = false;
    int keysPastScript = 0;
    std::vector<HostMessage> notes;
    std::vector<HostMessage> fatals;

private:
    std::mt19937 rng_;
    std::deque<float> scripted_;
};
