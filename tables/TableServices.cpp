#include "tables/TableServices.h"

// There is no page model and no table model yet: every operation reports the
// failure its callers already handle (no front document, no current table).

int32 IdentityTransformFirstSpread() {
    return kFailure;
}

int32 SplitTableAtRow() {
    return kFailure;
}

int32 SplitTableAtColumn() {
    return kFailure;
}

int32 DeleteEmptyTableRowsAndColumns() {
    return kFailure;
}

int32 PutAllTablesOnOwnParagraphs() {
    return kFailure;
}

int32 TransposeTable() {
    return kFailure;
}

int32 ToggleTableFlag() {
    return kFailure;
}
