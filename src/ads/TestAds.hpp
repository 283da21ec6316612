#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ads.hpp"

// The advert network of the tests: each test says which placements are ready; every call is kept in
// order, and showing a placement does not change its readiness.
class TestAdsSdk final : public AdsSdk {
public:
    std::set<std::string, std::less<>> ready;
    // "initialize <id> <0|1>", "show <p>", "banner-position <n>", "banner <p>", "close video"
    std::vector<std::string> calls;
    int readyQuestions = 0;

    void initialize(std::string_view gameId, bool testMode) override {
        calls.push_back("initialize " + std::string(gameId) + (testMode ? " 1" : " 0"));
    }
    bool isReady(std::string_view placementId) override {
        ++readyQuestions;
        return ready.count(placementId) > 0;
    }
    void show(std::string_view placementId) override { calls.push_back("show " + std::string(placementId)); }
    void setBannerPosition(BannerPosition position) override {
        calls.push_back("banner-position " + std::to_string(int(position)));
    }
    void showBanner(std::string_view placementId) override { calls.push_back("banner " + std::string(placementId)); }
    void closeVideo() override { calls.push_back("close video"); }
    bool videoShowing() const override { return showingNow; }
    bool showingNow = false;  // what videoShowing answers

    int count(std::string_view call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};
