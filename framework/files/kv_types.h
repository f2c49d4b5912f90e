#pragma once
// Kinds of the files the imports read.

enum class TTipoArquivo { tpArqCSV, tpArqXML, tpArqExcel, tpArqDesconhecido };
