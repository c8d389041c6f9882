// What the drawing tools do with connection lines, as plain functions on the document: where a
// line attaches to a block, finishing a drawn line (merging it with a line drawn towards it,
// attaching it to a pin, trimming a stub), re-attaching free line ends to a moved block, carrying
// the ends of a block's lines when it moves, and starting a branch off a line.
#pragma once

#include "platform/draw/geometry.h"

#include <vector>

namespace dcs::diagram {

class CDovoDoc;
class CQvLine;
class CQvObj;
class DiagramEditor;

// Where a line end is examined for input i / output j of a block (the pin base), by orientation.
CPoint InputPinBase(const CQvObj& block, int i);
CPoint OutputPinBase(const CQvObj& block, int j);
// Whether two points lie within 9 units of each other on both axes.
bool Within9(CPoint a, CPoint b);

// The lines of the document that end at one of the block's inputs or leave one of its outputs.
std::vector<CQvLine*> LinesAt(const CDovoDoc& doc, const CQvObj& block);
// The index of the line's end at a block: the input end (destination) or the output end (source).
int DestinationEnd(const CQvLine& line);
int SourceEnd(const CQvLine& line);

// Moves the end point of a line (first or last) onto a pin, keeping the end segment straight: a
// two-point line first gets a third point; the neighbour moves along.
void MoveEndOnto(CQvLine& line, bool lastEnd, CPoint target, DiagramEditor* view);

// Finishing a drawn line (the line tool's button release): merges, attaches, trims; `flags` is 2
// when finished with the right button. Returns false when the line was removed.
bool FinishLine(DiagramEditor& view, CQvLine& line, int flags);
// After a single block was moved or resized: free line ends of the current page lying at its free
// pins (within 9 units) are attached.
void ReattachFreeEnds(DiagramEditor& view, CQvObj& block);

// The lines' points on a straight run with both neighbours removed.
void TidyLines(const std::vector<CQvLine*>& lines);

} // namespace dcs::diagram
