#include "game/title/save_notice.h"

#include <string>

#include "platform/elements.h"
#include "platform/scene_object.h"

namespace tr {

namespace {

struct Wording {
  SaveProblem problem;
  std::string_view text;
};
// Two short lines each, to fit the narrowest strip (the title screen's).
constexpr Wording kWordings[] = {
    {SaveProblem::DiskFull,
     "Progress is not being saved: the disk is full.\nIt saves again once there is room."},
    {SaveProblem::ReadOnly,
     "Progress is not being saved: the save folder\nis read-only. It saves again once it is not."},
    {SaveProblem::OpenElsewhere,
     "Progress is not being saved: another program\nhas the saved game open."},
    {SaveProblem::OpenInAnotherTab,
     "The game is open in another tab, which saves it.\nNothing done in this tab is saved."},
    {SaveProblem::StorageRefused,
     "Progress is not being saved: the browser keeps\nnothing for this page (full, or private)."},
    {SaveProblem::Unknown, "Progress is not being saved: the saved game\ncannot be written."},
};

}  // namespace

void SaveNotice::describe(TypeBuilder<SaveNotice>& type) {
  type.field("Strip", &SaveNotice::Strip).field("Message", &SaveNotice::Message);
}

std::string_view SaveNotice::textFor(SaveProblem problem) {
  for (const Wording& w : kWordings) {
    if (w.problem == problem) return w.text;
  }
  return {};
}

void SaveNotice::update(float) {
  // The store's verdict is that of the last commit, the one at the end of the previous frame.
  const SaveProblem problem = settings().saveProblem();
  if (applied_ && problem == shown_) return;
  applied_ = true;
  shown_ = problem;
  setActive(Strip, problem != SaveProblem::None);
  SceneObject* o = Message.get();
  if (TextElement* t = o ? o->getComponent<TextElement>() : nullptr) {
    t->text = std::string(textFor(problem));
  }
}

}  // namespace tr
