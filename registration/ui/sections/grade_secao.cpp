/*
 * Lays out a section dialog in a QGridLayout, with m_linha as the row being filled. Linha, Curta
 * and Par place their labels and fields there through por and then move m_linha on by one.
 */
#include "registration/ui/sections/grade_secao.h"

#include <QGridLayout>
#include <QLabel>

// Constructing the layout with area installs it there, so area must not have a layout yet.
TGradeSecao::TGradeSecao(QWidget *area) : m_area(area), m_grade(new QGridLayout(area)) {}

void TGradeSecao::Linha(const QString &rotulo, QObject *campo, Qt::Alignment alinhamentoRotulo)
{
    m_grade->addWidget(this->rotulo(rotulo), m_linha, 0, alinhamentoRotulo);
    por(campo, 1, 3);
    ++m_linha;
}

void TGradeSecao::Curta(const QString &rotulo, QObject *campo)
{
    m_grade->addWidget(this->rotulo(rotulo), m_linha, 0);
    por(campo, 1, 1);
    ++m_linha;
}

void TGradeSecao::Par(const QString &rotulo1, QObject *campo1, const QString &rotulo2, QObject *campo2)
{
    m_grade->addWidget(rotulo(rotulo1), m_linha, 0);
    por(campo1, 1, 1);
    m_grade->addWidget(rotulo(rotulo2), m_linha, 2);
    por(campo2, 3, 1);
    ++m_linha;
}

QLabel *TGradeSecao::rotulo(const QString &texto) const { return new QLabel(texto, m_area); }

// campo has to be a QWidget or a QLayout, as whatever is not a widget is added as a layout.
void TGradeSecao::por(QObject *campo, int coluna, int colunas) const
{
    if (auto *widget = qobject_cast<QWidget *>(campo))
        m_grade->addWidget(widget, m_linha, coluna, 1, colunas);
    else
        m_grade->addLayout(qobject_cast<QLayout *>(campo), m_linha, coluna, 1, colunas);
}
