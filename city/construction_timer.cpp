// The countdown on a construction-site marker.
#include "city/construction_timer.h"

#include <algorithm>
#include <cmath>

#include "city/data_manager.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {

// Drives a construction marker from two time points held on its timer. StartCountdown fills the
// timer's fields, Start looks up the two widgets by child index, and each Update turns the shared
// clock into text, a bar fill and finally a call that completes the job. The shared clock is read
// once per Update, so text, bar and completion agree within a frame.
template <class T>
engine::Handle<T> Find(engine::SceneObject& root, std::initializer_list<int> path) {
  engine::SceneObject* o = &root;
  for (int i : path) {
    // A marker with fewer children yields an empty handle, and Update then skips that widget.
    if (int(o->children().size()) <= i) return {};
    o = o->children()[i];
  }
  T* c = o->GetComponent<T>();
  return c ? engine::Handle<T>(o->handle(), c) : engine::Handle<T>();
}

}  // namespace

long long CountdownSeconds(double remainingSeconds) {
  return static_cast<long long>(std::trunc(remainingSeconds));
}

// 3903.7 becomes 3903: 1 hour, 65 % 60 = 5 minutes, 3 seconds, so "1h5m3s". Negative time leaves
// each part below 1 and the text empty.
std::string CountdownText(double remainingSeconds) {
  const long long total = CountdownSeconds(remainingSeconds);
  const long long hours = (total / 3600) % 24, minutes = (total / 60) % 60, seconds = total % 60;
  std::string text;
  if (hours >= 1) text += std::to_string(hours) + "h";
  if (minutes >= 1) text += std::to_string(minutes) + "m";
  if (seconds >= 1) text += std::to_string(seconds) + "s";
  return text;
}

ConstructionTimer& StartCountdown(engine::SceneObject& marker, TimePoint start, TimePoint end,
                                  engine::Handle<DataManager> dataManager,
                                  std::shared_ptr<const engine::ObjectTemplate> objectOnEnd) {
  auto* timer = marker.GetComponent<ConstructionTimer>();
  if (!timer) timer = &marker.AddComponent<ConstructionTimer>();
  timer->startTime = start;
  timer->endingTime = end;
  timer->dataManager = dataManager;
  timer->objectOnEnd = std::move(objectOnEnd);
  return *timer;
}

void ConstructionTimer::Start() {
  timeText = Find<engine::Text>(object(), {2, 0});
  timeImage = Find<engine::Image>(object(), {2, 1, 0});
}

void ConstructionTimer::Update() {
  const TimePoint now = DataManager::CurrentTime;
  if (length == 0) length = SecondsBetween(startTime, endingTime);
  // A job of no length is done: 0 / 0 would put NaN into the bar.
  fillAmmount = length > 0 ? float(SecondsBetween(startTime, now) / length) : 1.f;
  if (engine::Text* text = timeText.get()) {
    const double remaining = SecondsBetween(now, endingTime);
    // The empty optional differs from every number, so the first pass writes the text.
    if (const long long seconds = CountdownSeconds(remaining); seconds != shownSeconds_) {
      text->text = CountdownText(remaining);
      shownSeconds_ = seconds;
    }
  }
  // The share is negative before the start and above 1 after the end.
  if (engine::Image* bar = timeImage.get()) bar->fillAmount = std::clamp(fillAmmount, 0.f, 1.f);

  if (endingTime < now && dataManager) {
    // World position back to cell: x = 10 with GridSize 2 is cell 5.
    const engine::Vec3 p = object().position();
    const GridPos cell{int(std::trunc(p.x / float(DataManager::GridSize))),
                       int(std::trunc(p.z / float(DataManager::GridSize)))};
    dataManager->FinishConstruction(cell, object().handle());
  }
}

}  // namespace game
