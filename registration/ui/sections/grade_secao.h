#pragma once
// The grid of a section dialog: four columns, label and field twice; a field either
// stays in its column or runs to the end of the row. Rows are added top to bottom.
#include <QString>
#include <Qt>

class QGridLayout;
class QLabel;
class QLayout;
class QObject;
class QWidget;

class TGradeSecao {
public:
    explicit TGradeSecao(QWidget *area);

    // The label and the field to the end of the row (a widget or a layout);
    // alinhamentoRotulo, for a tall field.
    void Linha(const QString &rotulo, QObject *campo, Qt::Alignment alinhamentoRotulo = {});
    // The label and the field in its own column, the rest of the row empty.
    void Curta(const QString &rotulo, QObject *campo);
    // Two labels with their fields.
    void Par(const QString &rotulo1, QObject *campo1, const QString &rotulo2, QObject *campo2);

    // For a field of its own shape: the layout and the row next to fill.
    QGridLayout *Layout() const { return m_grade; }
    int LinhaAtual() const { return m_linha; }

private:
    QLabel *rotulo(const QString &texto) const;
    void por(QObject *campo, int coluna, int colunas) const;

    QWidget *m_area;
    QGridLayout *m_grade;
    int m_linha = 0;
};
