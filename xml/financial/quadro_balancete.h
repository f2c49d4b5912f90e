#pragma once
// The trial balance of the financial filing from 2016: every account of the quarter
// under its group ("ativo", "passivo", "receita", "despesa"), read on this thread and
// written on a thread of its own.
namespace GerarXmlQuadro {

class TEscrita;

// "balancete" at the cursor, with one entry per account of the groups, in code order.
void Balancete(TEscrita &escrita);

} // namespace GerarXmlQuadro
