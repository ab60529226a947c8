#pragma once
// BPolygon: a list of points that BView fills or strokes as one shape.
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <vector>

class BPolygon {
public:
	BPolygon(const BPoint* points, int32 count);
	BPolygon();
	BPolygon(const BPolygon* polygon);
	BPolygon(const BPolygon& polygon) = default;
	virtual ~BPolygon();

	BPolygon& operator=(const BPolygon& from) = default;

	// The smallest rectangle that holds every point; invalid when there is
	// none.
	BRect Frame() const;
	void AddPoints(const BPoint* points, int32 count);
	int32 CountPoints() const;
	// Moves and scales the points from one rectangle's place and size to
	// another's.
	void MapTo(BRect source, BRect destination);
	void PrintToStream() const;

private:
	friend class BView;

	std::vector<BPoint> fPoints;
};
