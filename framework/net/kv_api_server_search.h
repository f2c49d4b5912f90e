#pragma once
// A search handed to the API server as the parameter "search".
#include <QString>

class TApiSearch {
public:
    QString Fields = QStringLiteral("*");
    QString OrderBy;
    int Count = 200;
    int Start = 0;
    QString Filter;
    QString GroupBy;
    bool ResponseAsArray = false;

    // {"fields","filter","groupby","orderby","start","count","responseasarray"} in that order.
    QString ToJSON() const;
};
