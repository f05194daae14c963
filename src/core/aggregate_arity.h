// AggregateArity: the number of members of an aggregate, counted at compile time. It is the largest
// N for which T{x1, ..., xN} compiles with each x a value that converts to any type. Such a value
// initialises a member of aggregate type directly, so brace elision never splits that member into
// its own members. Two kinds of member do not count as one: a C array (it cannot be initialised
// from a value, so it takes one value per element) and a type with a constructor template taking
// any argument, like std::optional or std::function (the value is then ambiguous and the count
// stops there).
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vx {

namespace arity_detail {

// Converts to any member type; only ever named in unevaluated expressions.
struct AnyField {
  template <class T>
  operator T() const;
};

template <class T, std::size_t... I>
constexpr bool TakesInitialisers(std::index_sequence<I...>) {
  return requires { T{(void(I), AnyField{})...}; };
}

// Binary search over [Lo, Hi]: T takes every count up to its arity and none above it.
template <class T, std::size_t Lo, std::size_t Hi>
constexpr std::size_t Arity() {
  if constexpr (Lo == Hi) {
    return Lo;
  } else {
    constexpr std::size_t mid = (Lo + Hi + 1) / 2;
    if constexpr (TakesInitialisers<T>(std::make_index_sequence<mid>{}))
      return Arity<T, mid, Hi>();
    else
      return Arity<T, Lo, mid - 1>();
  }
}

}  // namespace arity_detail

// Aggregates of up to 1024 members.
template <class T>
  requires std::is_aggregate_v<T>
inline constexpr std::size_t AggregateArity = arity_detail::Arity<T, 0, 1024>();

}  // namespace vx
