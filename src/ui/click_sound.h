// The game's sounds as the player's switches allow them: effects only while sound is on, the
// background track only while music is on, and buttons that click before they act.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
}  // namespace engine

/// The button click, "sounds/sdf_menu_click.mp3", when sound is on.
void playClickSound();
/// Plays an effect once at normal pitch, centred and at full gain, when sound is on.
void playEffect(const std::string& path);
/// When music is on: stops the track and loops "sounds/build_tower_background.mp3" from its start.
void restartBackgroundMusic();
/// Stops the background track and frees its data.
void stopBackgroundMusic();
/// A button of `picture` that, when a touch ends on it, clicks and then calls `onClick`;
/// nullptr when the picture cannot be loaded.
engine::Button* createClickButton(const std::string& picture, std::function<void()> onClick);
