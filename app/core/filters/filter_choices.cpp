/*
 * Makes an updated set of filter lists and choices from a copy, leaving the original untouched.
 */
#include "core/filters/filter_choices.h"

#include <utility>

FormdataInitial FormdataInitial::copyWith(Changes changes) const {
  FormdataInitial next = *this;
  // The test is on the optional, not its contents, so a given empty list still replaces the old
  // one.
  if (changes.categories) next.categories = std::move(*changes.categories);
  if (changes.institutions) next.institutions = std::move(*changes.institutions);
  if (changes.questionCategories) next.questionCategories = std::move(*changes.questionCategories);
  // This field is itself optional, so the whole optional is moved without unwrapping.
  if (changes.category) next.category = std::move(changes.category);
  if (changes.subject) next.subject = std::move(changes.subject);
  if (changes.institution) next.institution = std::move(changes.institution);
  if (changes.filteredInstitutions) next.filteredInstitutions = std::move(changes.filteredInstitutions);
  if (changes.sort) next.sort = *changes.sort;
  if (changes.gSort) next.gSort = *changes.gSort;
  if (changes.qustionType) next.qustionType = *changes.qustionType;
  return next;
}
