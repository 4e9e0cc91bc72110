// Waiting for files the platform is still fetching: the web page downloads each screen's files in
// the background, behind the main menu. A move to a screen whose files have not all arrived waits
// for them behind the touch lock, with a small snowflake turning in the corner of the running
// screen, and happens in the first frame after they are all there. Where every file is always at
// hand (the desktop game, the headless runs and the tests), the move happens at once, and the wait
// adds nothing to the trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs `then` now when every file of `needed` has arrived, else in the first frame after they all
// have. A request made while another waits replaces it: the newest move wins.
void after_arrival(std::vector<std::string> needed, std::function<void()> then);
