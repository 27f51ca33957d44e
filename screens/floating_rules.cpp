/*
 * Judges a floating system and group pair and reports the outcome as a verdict. The two Leave
 * functions first adjust or parse the group, then pass the pair to CheckFloatingGroup;
 * AcceptFloating turns the verdict into an alert and a yes or no.
 */
#include "screens/floating_rules.h"

#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "screens/screen_engine.h"

namespace screens {
namespace {

using model::Integer;

constexpr int kMaxFloatingGroup = 15;

}  // namespace

FloatingVerdict CheckFloatingGroup(Integer floatingSystem, Integer floatingGroup) {
  if (floatingGroup == 0) return {};
  // This comes before the group count is asked for, so that lookup never runs for system 0. With a
  // system of 3 groups, group 5 is too high but group 16 is invalid.
  if (floatingSystem == 0 || floatingGroup < 1 || floatingGroup > kMaxFloatingGroup)
    return {FloatingVerdict::GroupInvalid};
  if (floatingGroup > model::SystemGroupCount(floatingSystem)) return {FloatingVerdict::GroupTooHigh};
  return {};
}

FloatingVerdict LeaveFloatingSystem(Integer floatingSystem, Integer& floatingGroup,
                                    bool& groupChanged) {
  groupChanged = false;
  const model::Configuration& c = model::Config();
  // With no system counted yet, system 1 is still accepted.
  const int limit = c.SystemCount == 0 ? 1 : c.SystemCount;
  // A refused system leaves the group untouched.
  if (floatingSystem > limit) return {FloatingVerdict::SystemUnavailable, limit};
  // System 0 with group 3 becomes group 0; system 2 with group 0 becomes group 1. Any other group
  // is kept and may still fail the check below.
  if (floatingSystem == 0 && floatingGroup > 0) {
    floatingGroup = 0;
    groupChanged = true;
  } else if (floatingSystem > 0 && floatingGroup == 0) {
    floatingGroup = 1;
    groupChanged = true;
  }
  return CheckFloatingGroup(floatingSystem, floatingGroup);
}

FloatingVerdict LeaveFloatingGroup(Integer floatingSystem, const std::string& text,
                                   Integer& floatingGroup) {
  if (IsBlank(text)) {
    floatingGroup = 0;
    return {};
  }
  const long n = TextNumber(text);
  floatingGroup = static_cast<Integer>(n);
  // 0 typed is a number out of range, not the empty group.
  if (n < 1) return {FloatingVerdict::GroupInvalid};
  return CheckFloatingGroup(floatingSystem, floatingGroup);
}

bool AcceptFloating(const FloatingVerdict& verdict, Integer floatingSystem) {
  switch (verdict.kind) {
    case FloatingVerdict::Valid:
      return true;
    case FloatingVerdict::SystemUnavailable:
      model::ShowMessage(model::CatalogueMessage::InvalidFloatingSystem, verdict.limit);
      return false;
    case FloatingVerdict::GroupInvalid:
      model::ShowMessage(model::CatalogueMessage::InvalidFloatingGroup, 0);
      return false;
    case FloatingVerdict::GroupTooHigh:
      {
        const model::AlertText alert = model::FloatingGroupTooHighAlert(floatingSystem);
        model::ShowAlert(alert);
      }
      return false;
  }
  // Reached only by a kind outside the enumeration, which counts as refused.
  return false;
}

std::string FloatingGroupText(Integer floatingGroup) {
  // The blank reads back as group 0 in LeaveFloatingGroup, whereas a shown "0" would be refused
  // there.
  return floatingGroup == 0 ? " " : std::to_string(floatingGroup);
}

}  // namespace screens
