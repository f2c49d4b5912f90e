#pragma once
// Catalogue of the movement codes of the monthly quadros (table MovimentacaoDIOPS),
// one set per layout year. The codes, identifiers and descriptions come from the
// program's built-in list (the same list the database template is made from).
#include <QString>
#include <QStringList>

class TMovimentacaoDIOPS {
public:
    // Replaces the rows of the year (four digits) by its built-in list, in code order,
    // with new keys; a year before 2016 is left without rows. One transaction.
    void IncluirDadosParaAno(const QString &ano);
    // Identificador of the code in the year; empty when the catalogue has none.
    QString GetIdentificador(int codigo, const QString &ano);
    // Adds codes 82 and 83 to the year 2018; a second run fails on the unique
    // (Ano, Codigo) index and adds nothing.
    void Atualizar2018();

    // The year's built-in entries, "code;IDENTIFICADOR;description", in code order.
    static QStringList ListaDoAno(const QString &ano);
};
