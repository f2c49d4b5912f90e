#pragma once
// How a cell of a section grid is drawn: input colour for the cells that take
// input, total colour in bold for computed rows and columns, red for a negative amount.
struct TQuadroAparencia {
    bool entrada = false;
    bool total = false;
    bool negativo = false;
};
