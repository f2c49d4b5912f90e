#pragma once
// Kinds shared by the ageing windows and their worker classes.

// Which side of the ageing quadro an operation clears.
enum class TTipoIdadeSaldo { tisPagar, tisReceber, tisTodos };
