// MergeFieldContent: the merge field's content prepared for installing: the checked scene data of
// mutants.json and field.json and every picture drawn and packed into atlas pages. Plain data,
// immutable once prepared, so one copy can be installed into many engines.
#pragma once

#include "content/kit/atlas_builder.h"
#include "content/kit/content_atlas.h"
#include "content/field/field_sheet.h"
#include "content/mutants/mutant_sheet.h"

namespace vx {

struct MergeFieldContent {
  content::MutantSheet mutants;
  content::FieldSheet field;
  content::PackedAtlas atlas;
  content::AtlasOrigin origin;  // drawn or loaded from the art cache, and how long it took
};

}  // namespace vx
