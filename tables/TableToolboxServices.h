#pragma once
// The table operations as the table toolbox dialog calls them: each takes
// the options its panel shows and runs inside the dialog's command sequence.

#include "tables/CellPatternSearch.h"
#include "tables/CurrentTable.h"
#include "tables/LineRuns.h"
#include "tables/PatternOperations.h"
#include "tables/PositionOperations.h"
#include "tables/RowsSideBySide.h"
#include "tables/SelectedCellOperations.h"
#include "tables/TableItemFunctions.h"
#include "tables/TableScope.h"
#include "tables/TableServices.h"
#include "tables/TableSplit.h"
#include "tables/TableTransposition.h"
#include "tables/WholeTableOperations.h"
#include "tables/layout/ContinuedTableLabels.h"
#include "tables/layout/TableSizing.h"
